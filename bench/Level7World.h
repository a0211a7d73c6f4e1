#pragma once
// What the benchmarks share: one headless runner on the default step, a fresh game state (empty
// scene, prefs, player data and remote values, the game's content and layers registered), and
// for the level-7 benchmarks a fresh world with the player on level 7 (1,990 cells) and its
// pristine strings saved, the game started.

#include "game/GameContent.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/GameLayers.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/prefs/Prefs.h"
#include "platform/runner/HeadlessRunner.h"
#include "platform/scene/Scene.h"

namespace bench_support {

inline platform::HeadlessRunner& Runner() {
  static platform::HeadlessRunner runner(0.02);
  return runner;
}

inline void FreshGameState() {
  using Game::Scripts::Models::PlayerData;
  platform::Scene::ResetAll();
  platform::Prefs::Reset();
  PlayerData::ResetForTests();
  Game::Scripts::Models::GameConfig::Reset();
  Game::Scripts::Controllers::GameController::ResetStatics();
  Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
  Game::RegisterContent();
  Game::Scripts::Controllers::GameLayers::Load();
}

inline void PrepareLevel7World() {
  using Game::Scripts::Models::PlayerData;
  FreshGameState();
  PlayerData::SetPlayerLevel(7);
  auto& levels = PlayerData::LevelData();
  while (levels.Count() < 7) levels.Add("");
  levels.Set(6, PlayerData::DefaultLevelData15()[6]);
  auto& objects = PlayerData::LevelObjectData();
  while (objects.Count() < 7) objects.Add("");
  objects.Set(6, "");
  Game::Scripts::Controllers::GameController::SetIsInitialized(true);
}

}  // namespace bench_support
