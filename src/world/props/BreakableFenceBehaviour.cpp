/*
 * Reacts to the first touch from the Ant layer by recording the fence as broken and throwing its
 * upper body. _isJump is the latch: OnTriggerEnter sets it before calling Jump, and CloseUpperBody
 * sets it for a fence broken earlier, so later touches return early. Jump runs a move and a turn
 * side by side on the body, and OnDestroy kills the tweens on it.
 */
#include "world/props/BreakableFenceBehaviour.h"

#include "game/economy/SoundController.h"
#include "game/flow/GameController.h"
#include "game/state/PlayerData.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"

namespace CpiTemplate::Game::Scripts::Behaviours::Fence {

COLONY_COMPONENT(BreakableFenceBehaviour, "CpiTemplate.Game.Scripts.Behaviours.Fence", [](auto& f) {
  f.Field("_upperBody", &BreakableFenceBehaviour::_upperBody);
  f.Field("_jumpPoints", &BreakableFenceBehaviour::_jumpPoints);
  f.Field("Index", &BreakableFenceBehaviour::Index);
  f.Field("IsClosed", &BreakableFenceBehaviour::IsClosed);
});

void BreakableFenceBehaviour::Awake() { gameObject().SetActive(!IsClosed); }

void BreakableFenceBehaviour::OnTriggerEnter(platform::Collider& other) {
  if (_isJump || other.gameObject().layer() != platform::Scene::LayerFromName("Ant")) return;
  ::Game::Scripts::Models::PlayerData::BrokenFenceIds().Add(Index);
  // The break is already recorded at this point, so a missing game or sound controller costs only
  // the sound.
  auto* game = ::Game::Scripts::Controllers::GameController::Instance();
  if (auto* sounds = game ? game->SoundController.Get() : nullptr) sounds->PlayFenceHitSound();
  _isJump = true;
  Jump();
}

void BreakableFenceBehaviour::Jump() {
  platform::GameObject* body = _upperBody.Get();
  if (!body) return;
  platform::Random& random = platform::Random::Shared();
  // Without a usable landing point the body only turns in place and is not destroyed.
  if (auto point = random.Element(_jumpPoints); point && point->Get()) {
    platform::Ref<platform::GameObject> thrown = _upperBody;
    platform::TweenJump(body->transform(), point->Get()->position(), kJumpPower, 1, kJumpSeconds).OnComplete([thrown] {
      if (auto* b = thrown.Get()) platform::Scene::Destroy(b);
    });
  }
  // Each axis gets its own angle, such as (30, -75, 10). The turn takes 0.95 s against the jump's
  // 1 s, so it is complete before the landing destroys the body.
  const platform::Vector3 turn(random.Range(-kMaxTurnDegrees, kMaxTurnDegrees), random.Range(-kMaxTurnDegrees, kMaxTurnDegrees),
                               random.Range(-kMaxTurnDegrees, kMaxTurnDegrees));
  platform::TweenRotate(body->transform(), turn, kTurnSeconds);
}

void BreakableFenceBehaviour::CloseUpperBody() {
  if (auto* body = _upperBody.Get()) body->SetActive(false);
  // Already knocked over: a later touch neither records it again nor knocks.
  _isJump = true;
}

void BreakableFenceBehaviour::OnDestroy() {
  if (auto* body = _upperBody.Get()) platform::Tweens::Kill(body->transform());
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours::Fence
