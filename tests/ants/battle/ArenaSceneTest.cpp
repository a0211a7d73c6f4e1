// The arena in a running scene: the countdown, what a loss and a win hide and restore, the
// fighters' health bounds, the melee blow and the volley, the money drop and its pickups, a
// wanderer on a node without neighbours and the spawner around a level.
#include <gtest/gtest.h>

#include "ants/battle/BattleArenaController.h"
#include "ants/battle/EnemyBattleBehaviour.h"
#include "ants/battle/PlayerBattleBehaviour.h"
#include "ants/battle/EnemySpawnManager.h"
#include "ants/battle/RandomMovement.h"
#include "ants/helper/HelperAntBehaviour.h"
#include "game/flow/LevelBehaviour.h"
#include "game/state/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/ShaderProperties.h"
#include "game/economy/EconomyFixture.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace CpiTemplate::Game::Scripts::Behaviours;
using CpiTemplate::Game::Scripts::Controllers::BattleArenaController;
using CpiTemplate::Game::Scripts::Controllers::EnemySpawnManager;

// The player's state and the remote values are clean for every test.
class ArenaScene : public economy_test::EconomyTest {
 protected:
  // Every test starts from the same stage: an arena with two hide lists, a queen and an enemy ten
  // units away along z. The base SetUp must run first, since it resets the player's state before
  // the scene objects are made, and the closing frame lets the scene tick once before a test acts
  // on it.
  void SetUp() override {
    EconomyTest::SetUp();
    auto& canvas = platform::ui::UiSystem::CreateCanvas("ArenaCanvas");
    countdown = &platform::ui::UiSystem::Create<platform::ui::Text>("Countdown", &canvas.transform());
    countdown->gameObject().SetActive(false);
    arena = platform::Scene::CreateObject("Arena").AddComponent<BattleArenaController>();
    arena->_txtCountdown = countdown;
    shown = &platform::Scene::CreateObject("Shown");
    hidden = &platform::Scene::CreateObject("Hidden");
    // Inactive before any battle starts, so a test can tell restoring the earlier state from
    // simply switching everything on: after a battle this object must still be inactive.
    hidden->SetActive(false);
    field = &platform::Scene::CreateObject("Field");
    arena->_hideObjects = {shown, hidden};
    arena->_hideobjects2 = {field};
    player = platform::Scene::CreateObject("QueenAnt").AddComponent<PlayerBattleBehaviour>();
    enemy = platform::Scene::CreateObject("Enemy").AddComponent<EnemyBattleBehaviour>();
    enemy->transform().SetPosition({0, 0, 10});
    RunFrames(1);
  }
  // Runs 4.1 s because the countdown still shows "GO!" at 3.5 s and the fight has begun by 4.1 s.
  // The return type has to be void, as ASSERT_TRUE returns from the function it stands in.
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

// "3" is set inside StartBattle itself and checked before any frame runs. By 0.02 s it has already
// given way to "2", so checking after a first frame would miss it.
TEST_F(ArenaScene, CountdownShowsThreeOnceThenEachSecondThenGoBeforeTheFight) {
  arena->StartBattle(*player, *enemy);
  EXPECT_TRUE(BattleArenaController::PlayerIsInArena());
  EXPECT_EQ(countdown->text, "3");
  EXPECT_TRUE(countdown->gameObject().activeSelf());
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_FALSE(field->activeSelf());
  // `until` is a moment counted from StartBattle, not a duration. The loop runs only the
  // difference, for example 0.98 - 0.02 = 0.96 s for the second sample.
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
  // 3.5 + 0.6 = 4.1 s after the start, the same total that EnterAndCountDown waits.
  RunFor(0.6);
  EXPECT_TRUE(arena->BattleStarted);
  EXPECT_FALSE(countdown->gameObject().activeSelf());
  EXPECT_TRUE(player->IsInBattle);
  EXPECT_EQ(player->Enemy(), enemy);
}

// The test calls BattleEnd itself after the queen's health is taken, and no frame runs in between,
// so the restore has to happen inside that call. Health is read afterwards and must already be
// full again.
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

// Unlike a loss, a win needs no BattleEnd call here: the killing blow alone brings back the first
// list. The second list and the in-arena state wait for RestorePlayerPosition, so code that treats
// the end of the fight as leaving the arena would break this.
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

// `last` starts at -1, a value no health report may carry, so a missing report fails the check.
// `deaths` goes up by one for each report of zero health, which makes a second death visible as 2.
TEST_F(ArenaScene, HealthStaysInBoundsAndDeathHappensOnce) {
  int deaths = 0;
  float last = -1;
  enemy->OnHealthChanged.Subscribe([&](float current, float) {
    last = current;
    deaths += current == 0;
  });
  // The enemy is at full health, so the extra 500 must be cut to the maximum. The huge loss that
  // follows must likewise stop at 0 and not go negative.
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

// DestroyImmediate removes the arena inside the call, so the static query runs with no instance at
// all and must answer false instead of reaching into a destroyed object.
TEST_F(ArenaScene, NoArenaReadsAsNotInArena) {
  platform::Scene::DestroyImmediate(&arena->gameObject());
  EXPECT_FALSE(BattleArenaController::PlayerIsInArena());
}

// With no neighbour there is no next node to pick. The position is compared exactly after 20 s, so
// even a small drift fails.
TEST_F(ArenaScene, AWandererOnANodeWithoutNeighboursStandsStill) {
  auto* node = platform::Scene::CreateObject("Node").AddComponent<RandomMoveWaypoint>();
  auto* walker = platform::Scene::CreateObject("Walker").AddComponent<RandomMovement>();
  walker->SetWaypoints(node);
  walker->transform().SetPosition({1, 0, 1});
  RunFor(20);
  EXPECT_EQ(walker->transform().position(), (platform::Vector3{1, 0, 1}));
  EXPECT_FALSE(walker->Resting());
}

// The blow falls at 0.5 + 2 = 2.5 s. The area flag is set at 1.0 s, possibly cleared at 2.0 s, and
// the result is read at 2.7 s. The third case shows that having been inside during the wind-up is
// not enough: only the flag's value at the end counts.
TEST_F(ArenaScene, TheBlowLandsOnlyWhenTheQueenStandsInTheAreaAtItsEnd) {
  struct Case {
    bool entered, leftBeforeTheEnd, hit;
  };
  const Case cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered);
    SCOPED_TRACE(c.leftBeforeTheEnd);
    // Gives back what the previous case took; `before` is read after this, so each case measures
    // only its own blow.
    player->HpChange(1000);
    const float before = player->CurrentHealth();
    enemy->NormalAttack();  // turns for 0.5 s, then winds up for the cast time (2 s)
    RunFor(1.0);
    enemy->CanAttackToPlayer = c.entered;
    RunFor(1.0);
    if (c.leftBeforeTheEnd) enemy->CanAttackToPlayer = false;
    RunFor(0.7);
    EXPECT_FALSE(enemy->IsAttacking());
    EXPECT_EQ(player->CurrentHealth() < before, c.hit);
  }
}

// All three spawn points are children of the enemy and nothing sets them apart, so the shots
// travel together. `hits` counts the queen's health reports, and a volley must produce exactly one
// even though every copy can reach her.
TEST_F(ArenaScene, AVolleyHitsOnceHoweverManyShotsReachTheQueen) {
  arena->_jumpTransforms = {&platform::Scene::CreateObject("Landing").transform()};
  // The template flies off unarmed; its copies are armed by the volley.
  auto* shot = platform::Scene::CreateObject("Shot").AddComponent<Projectile>();
  shot->_maxRange = 1000;
  enemy->_projectilePrefab = shot;
  for (int i = 0; i < 3; ++i) {
    platform::Transform& spawn = platform::Scene::CreateObject("Spawn").transform();
    spawn.SetParent(&enemy->transform(), false);
    enemy->_projectileSpawnTransforms.push_back(&spawn);
  }
  int hits = 0;
  player->OnHealthChanged.Subscribe([&](float, float) { ++hits; });
  enemy->JumpAttack(false);  // a volley from where it stands, three shots side by side
  RunFor(6);
  EXPECT_EQ(hits, 1);
  EXPECT_LT(player->CurrentHealth(), player->MaxHealth());
}

// The escape comes 0.3 s after the death, while pickups are still being dropped. Removing only
// those that exist at that moment would leave the later ones behind, so the final count is taken
// once the drop has ended.
TEST_F(ArenaScene, AnEscapeBeforeTheDropEndsRemovesEveryPickupOnceTheDropIsDone) {
  auto* coin = platform::Scene::CreateObject("Coin").AddComponent<MoneyTrigger>();
  coin->transform().SetPosition({0, -100, 0});
  arena->_moneyPrefab = coin;
  EnterAndCountDown();
  // Counted after the countdown and before the death, with the coin template and the enemy
  // included. At the end only the enemy may be missing, hence `objects - 1`; any forgotten pickup
  // would raise the number.
  const size_t objects = platform::Scene::ObjectCount();
  enemy->HpChange(-100000);
  RunFor(0.3);
  ASSERT_TRUE(arena->MoneyDropRunning());
  arena->RestorePlayerPosition();
  EXPECT_FALSE(BattleArenaController::PlayerIsInArena());
  EXPECT_TRUE(arena->MoneyDropRunning()) << "the drop goes on";
  RunFor(3.5);  // the drop ends, and the enemy is gone 3 s after its death
  EXPECT_FALSE(arena->MoneyDropRunning());
  EXPECT_TRUE(arena->SpawnedMoney().empty());
  EXPECT_EQ(platform::Scene::ObjectCount(), objects - 1);
}

// The first touch comes 0.4 s after the throw and must be ignored; the later ones come past 0.6 s.
// The worth of 185.83 pays 185 coins, as the fraction is dropped. OnTriggerEnter is called
// directly, so no physics overlap is needed.
TEST_F(ArenaScene, APickupTouchedInItsFirstHalfSecondIsNotCollected) {
  // Battle money is added only once a helper ant has started, so one is created and given a frame
  // before the pickup is touched.
  platform::Scene::CreateObject("HelperAnt").AddComponent<HelperAntBehaviour>();
  auto& queenCollider = *player->gameObject().AddComponent<platform::SphereCollider>();
  RunFrames(1);
  auto* coin = platform::Scene::CreateObject("Coin").AddComponent<MoneyTrigger>();
  coin->MoneyAmount = 185.83f;
  // The handle turns false when the pickup is destroyed, which a raw pointer cannot show. `coin`
  // may be used only while `held` is true.
  const platform::Ref<MoneyTrigger> held(coin);
  const int32_t coins = ::Game::Scripts::Models::PlayerData::CurrencyAmount();
  coin->Throw({0, 0, 0});
  RunFor(0.4);
  coin->OnTriggerEnter(queenCollider);
  RunFrames(1);
  ASSERT_TRUE(held);
  EXPECT_EQ(::Game::Scripts::Models::PlayerData::CurrencyAmount(), coins);
  RunFor(0.2);
  auto& other = *platform::Scene::CreateObject("Worker").AddComponent<platform::SphereCollider>();
  coin->OnTriggerEnter(other);  // only the queen collects
  RunFrames(1);
  ASSERT_TRUE(held);
  coin->OnTriggerEnter(queenCollider);
  RunFrames(1);
  EXPECT_FALSE(held);
  EXPECT_EQ(::Game::Scripts::Models::PlayerData::CurrencyAmount(), coins + 185);
}

// A spawner with a level root beside the arena.
class SpawnerScene : public ArenaScene {
 protected:
  // The arena scene comes first, then the level, then the spawner, and one more frame runs so that
  // both are in place before a test spawns or raises an event.
  void SetUp() override {
    ArenaScene::SetUp();
    level = platform::Scene::CreateObject("Level").AddComponent<::Game::Scripts::Behaviours::LevelBehaviour>();
    spawner = platform::Scene::CreateObject("Spawner").AddComponent<EnemySpawnManager>();
    RunFrames(1);
  }
  ::Game::Scripts::Behaviours::LevelBehaviour* level = nullptr;
  EnemySpawnManager* spawner = nullptr;
};

// The fixture's enemy serves as the template, and the spawned one must be a different object. The
// shader vector is the enemy's place with y raised by one: the node at (2, 0, 3) gives (2, 1, 3,
// 0). After completion the same rule applied to a point at 10000 on each axis gives 10001 for y.
TEST_F(SpawnerScene, LevelCompletionRemovesTheEnemyAndSendsTheGrassPointAway) {
  auto* node = platform::Scene::CreateObject("Node").AddComponent<RandomMoveWaypoint>();
  node->transform().SetPosition({2, 0, 3});
  spawner->_enemyBattleBehaviours = {enemy};
  spawner->ChangeWaypoints({node});
  spawner->Spawn(4);
  const platform::Ref<EnemyBattleBehaviour> spawned(spawner->SpawnedEnemy());
  ASSERT_TRUE(spawned);
  EXPECT_NE(spawned.Get(), enemy);
  EXPECT_EQ(spawned->Level, 2);  // one kind: ceil(4 / (1 × 2))
  EXPECT_EQ(platform::Shader::GetGlobalVector("_EnemyPosition"), (platform::Vector4{2, 1, 3, 0}));
  ::Game::Scripts::Behaviours::LevelBehaviour::Completed.Raise(true, 2);
  // The removal is checked a frame after the event, so it need not happen inside the raise.
  RunFrames(1);
  EXPECT_FALSE(spawned);
  EXPECT_EQ(spawner->SpawnedEnemy(), nullptr);
  EXPECT_EQ(platform::Shader::GetGlobalVector("_EnemyPosition"), (platform::Vector4{10000, 10001, 10000, 0}));
}

// The template list is never filled. Fifty calls must leave a single warning, so a spawner that
// keeps trying does not flood the log. The capture has to exist before the first call, and it
// counts every warning raised meanwhile.
TEST_F(SpawnerScene, NoTemplatesMeansNoSpawnAndOneWarning) {
  platform::LogCapture log;
  for (int i = 0; i < 50; ++i) spawner->Spawn(4);
  RunFrames(5);
  EXPECT_EQ(spawner->SpawnedEnemy(), nullptr);
  EXPECT_EQ(log.Count(platform::LogChannel::Warning), 1u);
}

}  // namespace
