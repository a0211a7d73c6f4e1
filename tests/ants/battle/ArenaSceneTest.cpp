// The arena in a running scene: the countdown, what a loss and a win hide and restore, the
// fighters' health bounds and a wanderer on a node without neighbours.
#include <gtest/gtest.h>

#include "ants/battle/BattleArenaController.h"
#include "ants/battle/EnemyBattleBehaviour.h"
#include "ants/battle/PlayerBattleBehaviour.h"
#include "ants/battle/RandomMovement.h"
#include "game/economy/EconomyFixture.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace CpiTemplate::Game::Scripts::Behaviours;
using CpiTemplate::Game::Scripts::Controllers::BattleArenaController;

// The player's state and the remote values are clean for every test.
class ArenaScene : public economy_test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    auto& canvas = platform::ui::UiSystem::CreateCanvas("ArenaCanvas");
    countdown = &platform::ui::UiSystem::Create<platform::ui::Text>("Countdown", &canvas.transform());
    countdown->gameObject().SetActive(false);
    arena = platform::Scene::CreateObject("Arena").AddComponent<BattleArenaController>();
    arena->_txtCountdown = countdown;
    shown = &platform::Scene::CreateObject("Shown");
    hidden = &platform::Scene::CreateObject("Hidden");
    hidden->SetActive(false);
    field = &platform::Scene::CreateObject("Field");
    arena->_hideObjects = {shown, hidden};
    arena->_hideobjects2 = {field};
    player = platform::Scene::CreateObject("QueenAnt").AddComponent<PlayerBattleBehaviour>();
    enemy = platform::Scene::CreateObject("Enemy").AddComponent<EnemyBattleBehaviour>();
    enemy->transform().SetPosition({0, 0, 10});
    RunFrames(1);
  }
  void EnterAndCountDown() {
    arena->StartBattle(*player, *enemy);
    RunFor(4.1);
    ASSERT_TRUE(arena->BattleStarted);
  }

  platform::ui::Text* countdown = nullptr;
  BattleArenaController* arena = nullptr;
  platform::GameObject *shown = nullptr, *hidden = nullptr, *field = nullptr;
  PlayerBattleBehaviour* player = nullptr;
  EnemyBattleBehaviour* enemy = nullptr;
};

TEST_F(ArenaScene, CountdownShowsThreeOnceThenEachSecondThenGoBeforeTheFight) {
  arena->StartBattle(*player, *enemy);
  EXPECT_TRUE(BattleArenaController::PlayerIsInArena());
  EXPECT_EQ(countdown->text, "3");
  EXPECT_TRUE(countdown->gameObject().activeSelf());
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_FALSE(field->activeSelf());
  struct Sample {
    double until;
    const char* text;
  };
  const Sample samples[] = {{0.02, "2"}, {0.98, "2"}, {1.5, "1"}, {2.5, "0"}, {3.5, "GO!"}};
  double at = 0;
  for (const Sample& s : samples) {
    RunFor(s.until - at);
    at = s.until;
    EXPECT_EQ(countdown->text, s.text) << "at " << at;
    EXPECT_FALSE(arena->BattleStarted) << "at " << at;
  }
  RunFor(0.6);
  EXPECT_TRUE(arena->BattleStarted);
  EXPECT_FALSE(countdown->gameObject().activeSelf());
  EXPECT_TRUE(player->IsInBattle);
  EXPECT_EQ(player->Enemy(), enemy);
}

TEST_F(ArenaScene, LossRestoresBothHideListsAndLeavesTheArena) {
  EnterAndCountDown();
  player->HpChange(-1000);
  enemy->BattleEnd(true);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(field->activeSelf());
  EXPECT_FALSE(BattleArenaController::PlayerIsInArena());
  EXPECT_FALSE(arena->BattleStarted);
  EXPECT_FALSE(player->IsInBattle);
  EXPECT_FLOAT_EQ(player->CurrentHealth(), player->MaxHealth()) << "revived at the battle's end";
}

TEST_F(ArenaScene, WinRestoresOnlyTheFirstListUntilTheEscape) {
  EnterAndCountDown();
  enemy->HpChange(-100000);
  EXPECT_TRUE(enemy->IsDefeated);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(field->activeSelf());
  EXPECT_TRUE(BattleArenaController::PlayerIsInArena());
  arena->RestorePlayerPosition();
  EXPECT_TRUE(field->activeSelf());
  EXPECT_FALSE(BattleArenaController::PlayerIsInArena());
}

TEST_F(ArenaScene, HealthStaysInBoundsAndDeathHappensOnce) {
  int deaths = 0;
  float last = -1;
  enemy->OnHealthChanged.Subscribe([&](float current, float) {
    last = current;
    deaths += current == 0;
  });
  enemy->HpChange(500);
  EXPECT_FLOAT_EQ(last, enemy->MaxHealth());
  enemy->HpChange(-1e9f);
  EXPECT_FLOAT_EQ(last, 0);
  const float queenHealth = player->CurrentHealth();
  enemy->Attack(*player);  // a dead fighter does not hit
  player->Attack(*enemy);  // nor is a dead one hit again
  EXPECT_FLOAT_EQ(player->CurrentHealth(), queenHealth);
  EXPECT_EQ(deaths, 1);
}

TEST_F(ArenaScene, NoArenaReadsAsNotInArena) {
  platform::Scene::DestroyImmediate(&arena->gameObject());
  EXPECT_FALSE(BattleArenaController::PlayerIsInArena());
}

TEST_F(ArenaScene, AWandererOnANodeWithoutNeighboursStandsStill) {
  auto* node = platform::Scene::CreateObject("Node").AddComponent<RandomMoveWaypoint>();
  auto* walker = platform::Scene::CreateObject("Walker").AddComponent<RandomMovement>();
  walker->SetWaypoints(node);
  walker->transform().SetPosition({1, 0, 1});
  RunFor(20);
  EXPECT_EQ(walker->transform().position(), (platform::Vector3{1, 0, 1}));
  EXPECT_FALSE(walker->Resting());
}

}  // namespace
