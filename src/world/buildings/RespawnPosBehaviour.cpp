/*
 * Places things in the base from events and the camera. The respawn point and the small-layout
 * object listen to in-game controller events and move a transform when one arrives, while the sign
 * waits for the game's initialisation and then turns every frame. Each callback holds a Ref to its
 * component and does nothing once that component is gone.
 */
#include "world/buildings/RespawnPosBehaviour.h"

#include "ants/queen/QueenAntBehaviour.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/InGameController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT_NOFIELDS(RespawnPosBehaviour, "CpiTemplate.Game.Scripts.Behaviours");
COLONY_COMPONENT(BuildingSignBehaviour, "CpiTemplate.Game.Scripts.Behaviours",
                 [](auto& f) { f.Field("_content", &BuildingSignBehaviour::_content); });
COLONY_COMPONENT(Level1SmallObjectBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_defaultLevelTransform", &Level1SmallObjectBehaviour::_defaultLevelTransform);
  f.Field("_smallLevelTransform", &Level1SmallObjectBehaviour::_smallLevelTransform);
});

void RespawnPosBehaviour::Start() {
  _queen = platform::Scene::FindObjectOfType<QueenAntBehaviour>();
  // The point takes its place from where the queen stands when the scene starts, so she must
  // already be at her spawn position then. Its rotation stays as it was placed.
  if (QueenAntBehaviour* queen = _queen.Get()) transform().SetPosition(queen->transform().position());
}

void RespawnPosBehaviour::OnEnable() {
  platform::Ref<RespawnPosBehaviour> self(this);
  _subscriptions.Add(::Game::Scripts::Controllers::InGameController::GameStarted, [self](bool) {
    RespawnPosBehaviour* r = self.Get();
    if (!r) return;
    // Looks again in case the event arrives before Start has run or the queen found there is gone.
    if (!r->_queen) r->_queen = platform::Scene::FindObjectOfType<QueenAntBehaviour>();
    if (QueenAntBehaviour* queen = r->_queen.Get())
      queen->transform().SetPositionAndRotation(r->transform().position(), r->transform().rotation());
  });
}

void RespawnPosBehaviour::OnDisable() { _subscriptions.Clear(); }

void BuildingSignBehaviour::ToggleContent(bool toggle) {
  if (platform::GameObject* content = _content.Get()) content->SetActive(toggle);
}

void BuildingSignBehaviour::Awake() {
  // The content stays hidden until the configuration is known, so a sign that is switched off
  // never flashes up.
  ToggleContent(false);
  if (platform::Camera* camera = platform::Camera::main()) _camera = &camera->transform();
  _posX = transform().position().x;
  platform::Ref<BuildingSignBehaviour> self(this);
  ::Game::Scripts::Controllers::GameController::DoAfterInitialized([self] {
    BuildingSignBehaviour* sign = self.Get();
    if (!sign) return;
    // With signs off the whole object is deactivated, not just its content.
    if (::Game::Scripts::Models::GameConfig::Instance().AreBuildingSignsActive)
      sign->ToggleContent(true);
    else
      sign->gameObject().SetActive(false);
  });
}

void BuildingSignBehaviour::Update() {
  // There may be no main camera yet at Awake, so the search is repeated until one is found.
  if (!_camera) {
    if (platform::Camera* camera = platform::Camera::main()) _camera = &camera->transform();
    if (!_camera) return;
  }
  const platform::Vector3 cam = _camera->localPosition();
  // Aiming at the sign's own x keeps it from turning sideways: a sign at x = 3 with the camera at
  // (7, 10, -5) looks at (3, 10, -5).
  transform().LookAt({_posX, cam.y, cam.z});
}

void Level1SmallObjectBehaviour::Start() {
  platform::Ref<Level1SmallObjectBehaviour> self(this);
  _subscriptions.Add(::Game::Scripts::Controllers::InGameController::OnUseSmallLevel1DataChanged, [self](bool small) {
    Level1SmallObjectBehaviour* o = self.Get();
    if (!o) return;
    // If the transform for the chosen layout is not set, the object stays where it is.
    const platform::Transform* to = small ? o->_smallLevelTransform.Get() : o->_defaultLevelTransform.Get();
    if (to) o->transform().SetPosition(to->position());
  });
}

void Level1SmallObjectBehaviour::OnDestroy() { _subscriptions.Clear(); }

}  // namespace CpiTemplate::Game::Scripts::Behaviours
