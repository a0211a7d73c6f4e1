/*
 * Runs the infinite-capacity timer: MakeInfiniteCapacity fills it and announces the start, Update
 * drains it, and ResetInfiniteCapacity announces the end. The flag is set before the event is
 * raised, so listeners that read it see the new state.
 */
#include "game/economy/InfiniteCapacityController.h"

#include "game/config/GameConfig.h"
#include "game/state/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "world/awards/AwardNumbering.h"

namespace CpiTemplate::Game::Scripts::Controllers {

using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;

void InfiniteCapacityController::MakeInfiniteCapacity() {
  // The inner cast drops a fractional part, so the countdown starts from whole seconds.
  RemainingTime = static_cast<float>(static_cast<int32_t>(GameConfig::Instance().InfiniteCapacityDuration));
  IsInfiniteCapacityActive = true;
  InfiniteCapacityTriggered.Raise(true);
  if (!PlayerData::IsBasketPowerUpTaken()) {
    PlayerData::SetIsBasketPowerUpTaken(true);
  } else {
    PlayerData::FireAwardTaken(Behaviours::AwardObject::AwardNumbering::AwardTakenIndex(
        Behaviours::AwardObject::AwardObjectType::TypeObject::InfiniteCapacity));
    platform::Log::Info("second time - controller");
  }
}

void InfiniteCapacityController::ResetInfiniteCapacity() {
  IsInfiniteCapacityActive = false;
  InfiniteCapacityTriggered.Raise(false);
}

Behaviours::QueenAntBehaviour* InfiniteCapacityController::Queen() {
  // The lookup is repeated on later calls for as long as no queen has been found.
  if (!_queen) _queen = platform::Scene::FindObjectOfType<Behaviours::QueenAntBehaviour>();
  return _queen.Get();
}

void InfiniteCapacityController::Update() {
  if (!IsInfiniteCapacityActive) return;
  const Behaviours::QueenAntBehaviour* queen = Queen();
  if (queen && queen->IsOutOfBase) return;
  RemainingTime -= platform::Time::deltaTime();
  // Raised before the end check, so the last value can be 0 or slightly negative: 0.01 s left
  // minus a 0.016 s frame reports -0.006, then the end event follows.
  InfiniteCapacityTimeChanged.Raise(RemainingTime);
  if (RemainingTime <= 0) ResetInfiniteCapacity();
}

COLONY_COMPONENT_NOFIELDS(InfiniteCapacityController, "CpiTemplate.Game.Scripts.Controllers");

}  // namespace CpiTemplate::Game::Scripts::Controllers
