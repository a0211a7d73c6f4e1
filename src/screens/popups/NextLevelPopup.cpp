/*
 * Offers the next level or staying in the current one, and holds the queen still while it is open.
 * Open picks the target, hides the stay button and starts the routine that shows it later; Close
 * undoes the movement and raycast changes and stops that routine. Going on completes the level,
 * closes the popup and arrives behind the crossfade, while staying clears the queen's popup flag
 * and closes.
 */
#include "screens/popups/NextLevelPopup.h"

#include "ants/queen/QueenAntBehaviour.h"
#include "ants/queen/QueenAntMovementBehaviour.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiEvent.h"
#include "screens/popups/CrossfadeBehaviour.h"
#include "screens/popups/LevelTravel.h"
#include "screens/popups/MapPopup.h"

namespace CpiTemplate::Game::Scripts::Views::Popups {

COLONY_COMPONENT(NextLevelPopup, "CpiTemplate.Game.Scripts.Views.Popups", [](auto& f) {
  f.template Inherit<ZorbitNavigation::PopupView>();
  f.Field("_id", &NextLevelPopup::_id);
  f.Field("_backgroundBlacken", &NextLevelPopup::_backgroundBlacken);
  f.Field("_nextLevelButton", &NextLevelPopup::_nextLevelButton);
  f.Field("_stayButton", &NextLevelPopup::_stayButton);
});

namespace {
using ::CpiTemplate::Game::Scripts::Controllers::MapController;
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;

constexpr float kStayButtonDelay = 2.0f;

// The popup's buttons are bound in the scene file.
const bool kButtonsRegistered =
    platform::ui::UiMethods::Register<NextLevelPopup>("NextLevelPopup.PressNextLevelButton",
                                                      [](NextLevelPopup& p, int32_t) { p.PressNextLevelButton(); }) &&
    platform::ui::UiMethods::Register<NextLevelPopup>("NextLevelPopup.PressStayButton",
                                                      [](NextLevelPopup& p, int32_t) { p.PressStayButton(); });
}  // namespace

// The sequential mode asks the game for the next id, or uses 1 when there is no game. Otherwise
// the last level wraps to 1: with 10 levels, player level 10 gives 1, while player level 4 on map
// 4 gives 5.
int32_t NextLevelPopup::TargetLevelId() {
  auto& config = GameConfig::Instance();
  if (config.SequentialGameEnabled) {
    auto* game = ::Game::Scripts::Controllers::GameController::Instance();
    return game ? game->GetNextLevelId() : 1;
  }
  if (PlayerData::PlayerLevel() == config.TotalLevelCount) return 1;
  return PlayerData::CurrentMapId() + 1;
}

void NextLevelPopup::ToggleQueenMovement(bool canMove) {
  if (auto* queen = platform::Scene::FindObjectOfType<Behaviours::QueenAntMovementBehaviour>()) queen->ToggleCanMove(canMove);
}

void NextLevelPopup::Open(const std::shared_ptr<ZorbitNavigation::PopupParams>& params) {
  PopupView::Open(params);
  if (auto* stay = _stayButton.Get()) stay->gameObject().SetActive(false);
  ToggleQueenMovement(false);
  // Refreshing the cards also saves newly reached stars of the current level, even when the player
  // does not open the map.
  if (auto* map = platform::Scene::FindObjectOfType<MapPopup>(true)) map->InitializeMapLevelElements();
  _queenAnt = platform::Ref<platform::GameObject>(platform::Scene::Find("QueenAnt"));
  ToggleBackgroundRaycastTarget(false);
  _id = TargetLevelId();
  // Opening again restarts the delay; an earlier routine left running could show the button too
  // soon.
  if (_stayButtonRoutine.Running()) StopCoroutine(_stayButtonRoutine);
  _stayButtonRoutine = StartCoroutine(StayButtonRoutine());
  IsSuccess = false;
}

platform::Routine NextLevelPopup::StayButtonRoutine() {
  // The routine waits with its own copy of the Ref, so it does not touch the popup after the
  // delay.
  platform::Ref<platform::ui::Button> stay = _stayButton;
  co_yield platform::WaitForSeconds(kStayButtonDelay);
  if (auto* button = stay.Get()) button->gameObject().SetActive(true);
}

void NextLevelPopup::Close() {
  ToggleQueenMovement(true);
  ToggleBackgroundRaycastTarget(true);
  if (_stayButtonRoutine.Running()) StopCoroutine(_stayButtonRoutine);
  _stayButtonRoutine = {};
  PopupView::Close();
}

void NextLevelPopup::PressNextLevelButton() {
  // Copied before the popup closes, because the covering callback runs later and must not read the
  // popup's _id.
  const int32_t target = _id;
  ::Game::Scripts::Views::Popups::LevelTravel::CompleteCurrentLevel(target);
  if (auto* popups = ZorbitNavigation::Nav::Popup()) popups->Close("NextLevelPopup");
  auto covered = [target] { ::Game::Scripts::Views::Popups::LevelTravel::ArriveAtNextStart(target, false); };
  if (auto* fade = ::Game::Scripts::Behaviours::Transitions::CrossfadeBehaviour::Instance())
    fade->BeginTransition(covered);
  else
    covered();
  SetTime();
}

void NextLevelPopup::PressStayButton() {
  EnableEnemyBattle();
  if (auto* popups = ZorbitNavigation::Nav::Popup()) popups->Close("NextLevelPopup");
  EnableEnemyBattle();
}

// The object found at Open is preferred; the scene is searched only when that Ref is empty. A
// found object without the component leaves the flag untouched.
void NextLevelPopup::EnableEnemyBattle() {
  platform::GameObject* queenObject = _queenAnt.Get();
  auto* queen = queenObject ? queenObject->GetComponent<Behaviours::QueenAntBehaviour>()
                            : platform::Scene::FindObjectOfType<Behaviours::QueenAntBehaviour>();
  if (queen) queen->IsNextLevelPopupActive = false;
}

void NextLevelPopup::ToggleBackgroundRaycastTarget(bool isActive) {
  if (auto* background = _backgroundBlacken.Get()) background->raycastTarget = isActive;
}

// The stamp goes under the current map id, not under the target in _id, since the travel wait
// belongs to the level being left.
void NextLevelPopup::SetTime() { MapController::StampDeparture(PlayerData::CurrentMapId(), platform::Clock::UnixSeconds()); }

}  // namespace CpiTemplate::Game::Scripts::Views::Popups
