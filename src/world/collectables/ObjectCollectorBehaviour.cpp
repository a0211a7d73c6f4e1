/*
 * Turns a popped-out object back into a spawn at the queen. The collector moves its own trigger
 * onto its target, and a contact passes the tag, room and component checks before the object is
 * removed from the queen's records, recycled and announced to her again, in that order.
 */
#include "world/collectables/ObjectCollectorBehaviour.h"

#include "ants/helper/HelperAntBehaviour.h"
#include "ants/queen/QueenAntBehaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "world/collectables/CapacityFullObject.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(ObjectCollectorBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_queenAntBehaviour", &ObjectCollectorBehaviour::_queenAntBehaviour);
  f.Field("_helperAntBehaviour", &ObjectCollectorBehaviour::_helperAntBehaviour);
  f.Field("_followQueen", &ObjectCollectorBehaviour::_followQueen);
});

void ObjectCollectorBehaviour::FixedUpdate() {
  // The two refs hold unrelated pointer types, so both sides are cast to their common base for the
  // conditional to compile.
  platform::Component* target = _followQueen ? static_cast<platform::Component*>(_queenAntBehaviour.Get())
                                             : static_cast<platform::Component*>(_helperAntBehaviour.Get());
  if (target) transform().SetPosition(target->transform().position());
}

void ObjectCollectorBehaviour::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject& object = other.gameObject();
  if (!object.CompareTag(_objectTag)) return;
  HelperAntBehaviour* helper = _helperAntBehaviour.Get();
  QueenAntBehaviour* queen = _queenAntBehaviour.Get();
  // With a full helper the object is left lying where it is.
  if (!helper || !queen || helper->IsFull()) return;
  auto* popped = object.GetComponent<CapacityFullObject>();
  if (!popped) return;
  // Position, health and colour are copied first, because once recycled the object belongs to the
  // pool and may be set up anew.
  const platform::Vector3 at = object.transform().position();
  const float health = popped->MaxHealth;
  const platform::Color color = popped->CurrentColor;
  queen->RemoveCapacityFullObject(&object);
  popped->RecycleObject();
  queen->OnObjectSpawn(at, health, color);
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
