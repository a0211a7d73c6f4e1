// The main scene's arena drawn in a real window (Mesa's software OpenGL under Xvfb) at player
// level 2, where an enemy roams: the queen taken into the arena, half a second into the
// countdown ("2"), and again just after the fight began. The pictures are checked at the
// projected places of the queen, the enemy, their health bars and the spectators. Skips when no
// window can be opened; scripts/checks/arena-screenshot runs it under Xvfb and keeps the pictures.

#include <gtest/gtest.h>

#include <string>

#include "ants/battle/BattleArenaController.h"
#include "ants/battle/EnemyBattleBehaviour.h"
#include "ants/battle/PlayerBattleBehaviour.h"
#include "game/state/PlayerData.h"
#include "platform/core/Assets.h"
#include "platform/render/Camera.h"
#include "platform/scene/LoadHooks.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Text.h"
#include "support/MainSceneWindowFixture.h"

namespace {

using CpiTemplate::Game::Scripts::Behaviours::EnemyBattleBehaviour;
using CpiTemplate::Game::Scripts::Behaviours::PlayerBattleBehaviour;
using CpiTemplate::Game::Scripts::Controllers::BattleArenaController;
using platform::Color;
using platform::Scene;
using platform::Vector3;

class ArenaScreenshotTest : public testing_support::MainSceneWindowTest {
 protected:
  void TearDown() override {
    MainSceneWindowTest::TearDown();
    platform::LoadHooks::ResetForTests();
  }
  // Pixels within `r` screen points of a world point's projection that pass `test`.
  static int Near(const testing_support::PngImage& img, Vector3 world, int r, bool (*test)(Color)) {
    const Vector3 s = platform::Camera::main()->WorldToScreenPoint(world);
    EXPECT_GT(s.z, 0) << "in front of the camera";
    EXPECT_TRUE(s.x >= 0 && s.x < img.width && s.y >= 0 && s.y < img.height) << "on screen: " << s.x << ", " << s.y;
    const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    return Count(img, x - r, y - r, x + r + 1, y + r + 1, test);
  }
  // The colours of the scene's templates: the beetle's green shell, the bees' yellow, the
  // queen's green health fill and the enemy's red one, the arena's sand floor, the countdown's
  // white digits.
  static bool Beetle(Color c) { return c.g > c.r + 0.05f && c.g > c.b + 0.1f && c.g < 0.6f; }
  static bool Bee(Color c) { return c.r > 0.7f && c.g > 0.55f && c.b < 0.35f; }
  static bool HealthGreen(Color c) { return c.g > 0.6f && c.r < 0.5f && c.b < 0.4f; }
  static bool HealthRed(Color c) { return c.r > 0.75f && c.g < 0.35f && c.b < 0.35f; }
  static bool Sand(Color c) { return c.r > 0.85f && c.g > 0.75f && c.b > 0.45f && c.b < 0.8f; }
};

TEST_F(ArenaScreenshotTest, QueenEnemySpectatorsAndBarsInTheCountdownAndAtTheFightStart) {
  platform::LoadHooks::ResetForTests();
  platform::LoadHooks::RunBeforeFirstScene();
  ASSERT_TRUE(platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/main.json").ok);
  ASSERT_TRUE(platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/world.json").ok);
  platform::LoadHooks::RunAfterFirstScene();
  RunFor(1.0);
  // A first run starts on level 1; at player level 2 an enemy comes into the field.
  PlayerData::SetPlayerLevel(2);
  EnemyBattleBehaviour* enemy = nullptr;
  for (int i = 0; i < 300 && !(enemy = Scene::FindObjectOfType<EnemyBattleBehaviour>()); ++i) RunFrames(1);
  ASSERT_NE(enemy, nullptr) << "level 2 has an enemy";
  RunFor(0.5);  // it wanders, as it does when the queen meets it
  auto* player = Scene::FindObjectOfType<PlayerBattleBehaviour>();
  auto* arena = BattleArenaController::Instance();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(arena, nullptr);

  arena->StartBattle(*player, *enemy);
  RunFor(0.5);
  ASSERT_EQ(arena->_txtCountdown->text, "2");
  ASSERT_FALSE(arena->BattleStarted);
  testing_support::PngImage countdown = Shot("arena-countdown.png");
  ASSERT_EQ(countdown.width, 720);
  ASSERT_EQ(countdown.height, 1280);
  const Vector3 queen = player->transform().position();
  const Vector3 beetle = enemy->transform().position();
  EXPECT_GT(Near(countdown, beetle + Vector3{0, 0.25f, 0}, 12, Beetle), 60) << "the enemy on its place";
  EXPECT_GT(Near(countdown, queen + Vector3{0, 0.15f, 0}, 16, [](Color c) { return !Sand(c); }), 60)
      << "the queen and her blades on hers";
  ASSERT_EQ(arena->SpawnedSpectators().size(), arena->_spectatorTransforms.size());
  for (const auto& spectator : arena->SpawnedSpectators())  // each bee's body
    EXPECT_GT(Near(countdown, spectator->transform().GetChild(0)->position(), 8, Bee), 20) << spectator->name();
  EXPECT_GT(Count(countdown, 280, 710, 440, 870, White), 1500) << "the large white digit, 150 above the centre";
  EXPECT_GT(Near(countdown, enemy->BattleUI->transform().position(), 20, HealthRed), 40) << "the enemy's bar";

  // The fight has begun: both bars over the fighters.
  RunFor(3.7);
  ASSERT_TRUE(arena->BattleStarted);
  testing_support::PngImage fight = Shot("arena-fight.png");
  EXPECT_GT(Near(fight, player->BattleUI->transform().position(), 20, HealthGreen), 40) << "the queen's bar";
  EXPECT_GT(Near(fight, enemy->BattleUI->transform().position(), 20, HealthRed), 40) << "the enemy's bar";
}

}  // namespace
