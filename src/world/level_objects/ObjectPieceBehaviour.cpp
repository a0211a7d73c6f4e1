/*
 * Carries out the two ways a piece gets eaten. For the queen, a routine lowers the health bite by
 * bite, raising OnObjectSpawn at thresholds, until SetCurrentHealth hides the piece and raises
 * OnEaten. For a worker, Eat leaves the health alone: it hides the piece first, shrinks a copy and
 * raises OnEaten when the tween completes. Initialize has to run before the queen bites, because
 * _currentHealth starts at 0 and her routine ends at once on that.
 */
#include "world/level_objects/ObjectPieceBehaviour.h"

#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "world/grid/BiteRules.h"
#include "world/level_objects/LevelObjectCloneController.h"
#include "world/level_objects/LevelObjectController.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(ObjectPieceBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_index", &ObjectPieceBehaviour::_index);
  f.Field("_value", &ObjectPieceBehaviour::_value);
  f.Field("_maxHealth", &ObjectPieceBehaviour::_maxHealth);
  f.Field("_scaleFactor", &ObjectPieceBehaviour::_scaleFactor);
});

void ObjectPieceBehaviour::SetCurrentHealth(float value) {
  _currentHealth = value > 0 ? value : 0.0f;
  if (_currentHealth <= 0) {
    gameObject().SetActive(false);
    OnEaten.Raise(*this);
  }
  OnHealthChanged.Raise(*this);
}

// The health is set first because the thresholds are worked out from it, and the list is cleared
// because they are appended.
void ObjectPieceBehaviour::Initialize() {
  SetCurrentHealth(_maxHealth);
  _createObjectHealths.clear();
  SetCreateObjectList();
}

void ObjectPieceBehaviour::SetCreateObjectList() {
  BiteRules::AppendSpawnThresholds(_createObjectHealths, _objectPerPiece, _maxHealth, _currentHealth);
}

// One strong bite can reach several thresholds, hence a loop with one event for each.
void ObjectPieceBehaviour::CheckCreateObjectHealthForQueen(float health) {
  while (BiteRules::TakeReachedThreshold(_createObjectHealths, health)) OnObjectSpawn.Raise(*this);
}

// Stops a routine that is still running, so two never bite the same piece side by side.
void ObjectPieceBehaviour::EatStartedForQueen(float eatPower, float biteDelay) {
  EatEndedForQueen();
  _queenRoutine = StartCoroutine(QueenEatRoutine(eatPower, biteDelay));
}

void ObjectPieceBehaviour::EatEndedForQueen() {
  if (_queenRoutine) StopCoroutine(_queenRoutine);
  _queenRoutine = {};
}

platform::NamedRoutine<"ObjectPieceBehaviour::QueenEatRoutine"> ObjectPieceBehaviour::QueenEatRoutine(float eatPower,
                                                                                                      float biteDelay) {
  while (_currentHealth > 0) {
    const double now = platform::Time::time();
    if (_queenPacing.Due(now)) {
      // Spawns come before the health change, since the last bite hides the piece and raises
      // OnEaten. From health 1 with eatPower 0.4 the bites leave 0.6, 0.2 and 0, and the loop
      // ends.
      CheckCreateObjectHealthForQueen(_currentHealth - eatPower);
      SetCurrentHealth(_currentHealth - eatPower);
      _queenPacing.Bitten(now, biteDelay);
    }
    co_yield platform::WaitForSeconds(biteDelay);
  }
}

void ObjectPieceBehaviour::Eat(float biteDelay, platform::Ref<platform::Component> worker, EatCallback callback) {
  platform::Transform& self = transform();
  gameObject().SetActive(false);

  auto* objects = Controllers::LevelObjectController::Instance();
  platform::GameObject* source = objects ? objects->_emptyObjectPiece.Get() : nullptr;
  platform::GameObject* copy = source ? platform::Scene::Instantiate(*source, self.parent())
                                      : &platform::Scene::CreateObject("EatenPiece", self.parent());
  // Looked up by sibling index, not SavePieceIndex: the clone's children follow the scene order,
  // while SavePieceIndex follows the distance to the bridge.
  auto* clones = Controllers::LevelObjectCloneController::Instance();
  platform::Transform* clone = clones ? clones->GetClone(SaveObjectIndex, self.GetSiblingIndex()) : nullptr;

  copy->SetActive(true);
  copy->transform().SetPositionAndRotation(self.position(), self.rotation());
  if (clone) {
    auto* from = clone->gameObject().GetComponent<platform::MeshFilter>();
    auto* fromRenderer = clone->gameObject().GetComponent<platform::MeshRenderer>();
    auto* filter = copy->GetComponent<platform::MeshFilter>();
    if (!filter) filter = copy->AddComponent<platform::MeshFilter>();
    auto* renderer = copy->GetComponent<platform::MeshRenderer>();
    if (!renderer) renderer = copy->AddComponent<platform::MeshRenderer>();
    if (from) filter->mesh = from->mesh;
    if (fromRenderer) renderer->sharedMaterials = fromRenderer->sharedMaterials;
  }
  // Read before the copy takes the clone's scale below, which would change lossyScale. A local
  // scale of 2, a copy at 0.5 and a factor of 1.5 hand over 1.5 on that axis.
  const platform::Vector3 local = self.localScale(), world = copy->transform().lossyScale();
  const platform::Vector3 scale{local.x * world.x * _scaleFactor, local.y * world.y * _scaleFactor,
                                local.z * world.z * _scaleFactor};
  if (clone) copy->transform().SetLocalScale(clone->localScale());

  platform::Ref<ObjectPieceBehaviour> piece(this);
  platform::Ref<platform::GameObject> copyRef(copy);
  // Copied now, since the piece may be gone when the tween completes.
  const float value = _value;
  platform::TweenScale(copy->transform(), platform::Vector3{}, biteDelay)
      .SetTarget(*copy)
      .OnComplete([piece, copyRef, worker, callback = std::move(callback), scale, value] {
        if (platform::GameObject* c = copyRef.Get()) {
          if (worker && callback)
            callback(*c, scale, value);
          else
            platform::Scene::Destroy(c);
        }
        // Outside the check on the copy, so the piece is still reported as eaten when the copy no
        // longer exists.
        if (auto* p = piece.Get()) p->OnEaten.Raise(*p);
      });
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
