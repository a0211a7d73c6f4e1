/*
 * Gives each economy test a clean start by wiping the state that lives outside the scene, both
 * before and after the test. SetUp registers the game's content and loads its layers, cleans, then
 * initialises the stats from the reset player data. Derived fixtures must call this SetUp before
 * they load a scene or write Prefs, or the cleaning discards what they wrote.
 */
#pragma once
// A clean scene, clock, player state, remote parameters and mixer journal for the economy tests.

#include <string>

#include "game/GameContent.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameLayers.h"
#include "game/economy/InfiniteCapacityController.h"
#include "game/economy/UpgradeController.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/audio/AudioDevice.h"
#include "platform/prefs/Prefs.h"
#include "support/SceneFixture.h"

namespace economy_test {

using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;

class EconomyTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The game's clips, sprites and shaders that scenes name.
    Game::RegisterContent();
    Game::Scripts::Controllers::GameLayers::Load();
    Clean();
    Plugins::TolvStats::PlayerStats::Initialize(PlayerData::Stats());
  }
  void TearDown() override {
    Clean();
    SceneTest::TearDown();
  }

  static GameConfig& Config() { return GameConfig::Instance(); }

 private:
  static void Clean() {
    platform::Prefs::Reset();
    PlayerData::ResetForTests();
    GameConfig::Reset();
    platform::AudioDevice::Reset();
    using namespace CpiTemplate::Game::Scripts::Controllers;
    // These events are static and outlive the scene, so a handler left by one test would still be
    // called in the next.
    UpgradeController::UpgradeAnt.Clear();
    UpgradeController::UpgradeDone.Clear();
    InfiniteCapacityController::InfiniteCapacityTriggered.Clear();
    InfiniteCapacityController::InfiniteCapacityTimeChanged.Clear();
  }
};

}  // namespace economy_test
