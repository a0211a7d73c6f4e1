/*
 * Turns a level id into a running level and that level's completion into GameEnded. Initialize
 * chooses the asset, falls back to plain level 1, instantiates it and passes the level a callback
 * that shows the panel, subscribes to Completed and raises GameStarted. OnLevelCompleted then ends
 * that subscription and schedules the delayed raise. What was really loaded, which may differ from
 * what was asked for, is kept in current_ and previous_, and LevelUsesSmallLayout answers from
 * these.
 */
#include "game/flow/InGameController.h"

#include <memory>

#include "framework/navigation/Nav.h"
#include "framework/timers/CoroutineController.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelLists.h"
#include "game/state/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/loop/Loop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"
#include "screens/panels/InGamePanel.h"

namespace Game::Scripts::Controllers {

COLONY_COMPONENT(InGameController, "Game.Scripts.Controllers",
                 [](auto& f) { f.Field("Levels", &InGameController::Levels); });

namespace {

using Behaviours::LevelBehaviour;
using Models::GameConfig;
using Models::PlayerData;

// The initialiser runs for its side effect; the bool only gives it a place. The events are static,
// so without the reset their subscribers would outlive the scene objects they belong to.
const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] {
    InGameController::GameStarted.Clear();
    InGameController::GameEnded.Clear();
    InGameController::OnUseSmallLevel1DataChanged.Clear();
  });
  return true;
}();

// The level root of the asset, or null (with the reason in `why`).
LevelBehaviour* LevelRootOf(const std::string& path, std::string& why) {
  platform::GameObject* asset = platform::Resources::Load(path);
  if (!asset) {
    why = "it cannot be loaded";
    return nullptr;
  }
  auto* root = asset->GetComponent<LevelBehaviour>();
  if (!root) why = "its root has no LevelBehaviour";
  return root;
}

}  // namespace

void InGameController::SetUseSmallLevel1Data(bool value) {
  useSmallLevel1Data_ = value;
  OnUseSmallLevel1DataChanged.Raise(value);
}

void InGameController::Initialize(int32_t targetLevelId, std::function<void()> callback, bool initialize) {
  if (CurrentLevel) previousLevel_ = CurrentLevel;
  // Moved before the load so the level being left can still be asked about: after small level 1
  // and then level 2, previous_ is {1, true} and current_ is {2, false}.
  previous_ = current_;

  std::string name = platform::NumberText::Int(targetLevelId);
  // Only id 1 has a small layout: with the switch on it gives "Levels/Level_1_Small", while id 7
  // gives "Levels/Level_7" either way.
  const bool small = GameConfig::Instance().SmallLevel1Enabled && targetLevelId == 1;
  if (small) name = "1_Small";
  std::string path = LevelPathPrefix + name;
  std::string why;
  LevelBehaviour* source = LevelRootOf(path, why);
  int32_t loadedId = targetLevelId;
  bool loadedSmall = small;
  if (!source) {
    const std::string fallback = std::string(LevelPathPrefix) + "1";
    // A failed small layout still gets a second try, because its path differs from
    // "Levels/Level_1". A failed plain level 1 goes straight to the quit below, which reports the
    // reason kept from the first try.
    if (fallback != path)
      platform::Log::Error("InGameController: the level asset \"" + path + "\" cannot be used (" + why +
                           "); loading level 1 instead");
    loadedId = 1;
    loadedSmall = false;
    // A failed load is not remembered; a second try of the same path would only fail again.
    if (fallback != path) source = LevelRootOf(fallback, why);
    path = fallback;
    if (!source) {
      const std::string message = "the level asset \"" + path + "\" cannot be used (" + why + ")";
      platform::Log::Error("InGameController: " + message);
      platform::Loop::RequestQuit(1, message);
      return;
    }
    if (initialize) {
      PlayerData::SetPlayerLevel(1);
      PlayerData::SetCurrentMapId(1);
    }
  }
  // Follows what was loaded, not what was requested: a small level 1 that fell back to the plain
  // one raises false here.
  SetUseSmallLevel1Data(loadedSmall);
  if (loadedSmall) PlayerData::SetLevelData18Loaded(true);

  platform::GameObject* instance = platform::Scene::Instantiate(source->gameObject());
  auto* level = instance ? instance->GetComponent<LevelBehaviour>() : nullptr;
  if (!level) return;
  // A fallback level keeps its own id; in sequential mode the requested id names the level.
  if (GameConfig::Instance().SequentialGameEnabled && loadedId == targetLevelId) level->LevelId = targetLevelId;
  CurrentLevel = platform::Ref<LevelBehaviour>(level);
  current_ = {loadedId, loadedSmall};

  // The level runs this callback inside its own Initialize, so CurrentLevel and current_ must be
  // set by now for GameStarted listeners to find the new level.
  platform::Ref<InGameController> self(this);
  level->Initialize([self, callback = std::move(callback), initialize] {
    auto* controller = self.Get();
    if (!controller) return;
    if (GameConfig::Instance().SoundEnabled && PlayerData::SoundEnabled()) {
      auto* game = GameController::Instance();
      if (auto* sound = game ? game->SoundController.Get() : nullptr) sound->PlayCutSound();
    }
    if (auto* panels = ZorbitNavigation::Nav::Panel())
      panels->ChangePanel(std::make_shared<Views::Panels::InGamePanelParams>(true));
    // Completed is shared by all levels. A subscription left by a level that never completed must
    // go before its token is overwritten, since it could not be removed afterwards.
    LevelBehaviour::Completed.Unsubscribe(controller->completedToken_);
    controller->completedToken_ = LevelBehaviour::Completed.Subscribe([self](bool success, int32_t target) {
      if (auto* c = self.Get()) c->OnLevelCompleted(success, target);
    });
    GameStarted.Raise(initialize);
    if (callback) callback();
  });
}

// Unsubscribing first means a repeated Completed during the one-second wait schedules no second
// GameEnded. The delayed action holds only the two values, so it does not depend on this
// controller.
void InGameController::OnLevelCompleted(bool success, int32_t targetLevelId) {
  LevelBehaviour::Completed.Unsubscribe(completedToken_);
  completedToken_ = {};
  ZorbitCoroutine::CoroutineController::DoAfterGivenTime(
      1.0f, [success, targetLevelId] { GameEnded.Raise(success, targetLevelId); }, std::nullopt, false, false);
}

void InGameController::Dispose() {
  if (auto* level = CurrentLevel.Get()) platform::Scene::Destroy(&level->gameObject());
}

// The player's level number and the level whose defaults are used may differ: SetPlayerData(12, 3)
// copies entry 3 of both default lists to index 12 of the player's lists.
void InGameController::SetPlayerData(int32_t level, int32_t actualLevel) {
  LevelLists::WriteAt(PlayerData::LevelData(), level, LevelLists::ReadAt(PlayerData::DefaultLevelData(), actualLevel),
                      "LevelData");
  LevelLists::WriteAt(PlayerData::LevelObjectData(), level,
                      LevelLists::ReadAt(PlayerData::DefaultLevelObjectData(), actualLevel), "LevelObjectData");
}

// The current level is checked first, so it wins when the same id was loaded twice with different
// layouts. For a recorded level, a later change of the config switch does not alter the answer.
bool InGameController::LevelUsesSmallLayout(int32_t levelId) {
  if (auto* controller = platform::Scene::FindObjectOfType<InGameController>()) {
    if (controller->current_.levelId == levelId) return controller->current_.small;
    if (controller->previous_.levelId == levelId) return controller->previous_.small;
  }
  return levelId == 1 && GameConfig::Instance().SmallLevel1Enabled;
}

void InGameController::OnDestroy() { LevelBehaviour::Completed.Unsubscribe(completedToken_); }

}  // namespace Game::Scripts::Controllers
