/*
 * Ends the current level towards a target and, at the next level start, records the arrival and
 * uncovers the screen. The second half hangs on the GameStarted event, so ArriveAtNextStart has to
 * subscribe before that start is raised. A missing game, level or fade is skipped.
 */
#include "screens/popups/LevelTravel.h"

#include <memory>

#include "game/flow/InGameController.h"
#include "game/flow/LevelBehaviour.h"
#include "game/flow/MapController.h"
#include "screens/popups/CrossfadeBehaviour.h"

namespace Game::Scripts::Views::Popups::LevelTravel {

using ::Game::Scripts::Controllers::InGameController;

void CompleteCurrentLevel(int32_t target) {
  auto* game = InGameController::Instance();
  if (auto* level = game ? game->CurrentLevel.Get() : nullptr) level->Complete(true, target, 0);
}

void ArriveAtNextStart(int32_t target, bool clearLevelEnd) {
  // The handler needs its own token to unsubscribe, but the token is known only once Subscribe
  // returns, so both share it through this pointer.
  auto token = std::make_shared<platform::EventToken>();
  *token = InGameController::GameStarted.Subscribe([token, target, clearLevelEnd](bool) {
    InGameController::GameStarted.Unsubscribe(*token);
    // The level that actually started: the game flow falls back to another when the target
    // cannot be loaded.
    int32_t started = target;
    auto* game = InGameController::Instance();
    if (auto* level = game ? game->CurrentLevel.Get() : nullptr) started = level->LevelId;
    CpiTemplate::Game::Scripts::Controllers::MapController::Arrive(started, clearLevelEnd);
    if (auto* fade = ::Game::Scripts::Behaviours::Transitions::CrossfadeBehaviour::Instance()) fade->EndTransition(nullptr);
  });
}

}  // namespace Game::Scripts::Views::Popups::LevelTravel
