// A frame of the main scene during a fight in the arena (the queen hitting twice a second, the
// enemy firing a volley every couple of seconds, 30 money pickups falling, the camera's ray to
// the queen against the arena obstacles) beside a frame of the same scene without the battle
// (the enemy wandering in the field, the queen standing).

#include <benchmark/benchmark.h>

#include "Level7World.h"

#include <vector>

#include "ants/battle/BattleArenaController.h"
#include "ants/battle/EnemyBattleBehaviour.h"
#include "ants/battle/PlayerBattleBehaviour.h"
#include "platform/core/Assets.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LoadHooks.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFile.h"

namespace {

using CpiTemplate::Game::Scripts::Behaviours::BattleBehaviour;
using CpiTemplate::Game::Scripts::Behaviours::EnemyBattleBehaviour;
using CpiTemplate::Game::Scripts::Behaviours::MoneyTrigger;
using CpiTemplate::Game::Scripts::Behaviours::PlayerBattleBehaviour;
using CpiTemplate::Game::Scripts::Behaviours::Projectile;
using CpiTemplate::Game::Scripts::Controllers::BattleArenaController;
using Game::Scripts::Models::PlayerData;
using platform::Vector3;

using bench_support::Runner;

struct Battle {
  PlayerBattleBehaviour* player = nullptr;
  EnemyBattleBehaviour* enemy = nullptr;
  BattleArenaController* arena = nullptr;
};

// The main scene started as the program starts it, at player level 2 with its enemy in the field.
Battle StartMainSceneWithEnemy() {
  bench_support::FreshGameState();
  platform::LoadHooks::ResetForTests();
  platform::LoadHooks::RunBeforeFirstScene();
  platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/main.json");
  platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/world.json");
  platform::LoadHooks::RunAfterFirstScene();
  Runner().RunFor(1.0);
  PlayerData::SetPlayerLevel(2);
  Battle b;
  for (int i = 0; i < 300 && !(b.enemy = platform::Scene::FindObjectOfType<EnemyBattleBehaviour>()); ++i)
    Runner().RunFrames(1);
  Runner().RunFor(0.5);
  b.player = platform::Scene::FindObjectOfType<PlayerBattleBehaviour>();
  b.arena = BattleArenaController::Instance();
  return b;
}

// Neither fighter falls: back to full health below half.
void KeepAlive(BattleBehaviour& fighter) {
  if (fighter.CurrentHealth() < fighter.MaxHealth() / 2) fighter.HpChange(10000);
}

void BM_FrameWithoutBattle(benchmark::State& state) {
  Battle b = StartMainSceneWithEnemy();
  if (!b.enemy) {
    state.SkipWithError("no enemy came");
    return;
  }
  for (auto _ : state) Runner().RunFrames(1);
}
BENCHMARK(BM_FrameWithoutBattle)->Unit(benchmark::kMicrosecond);

void BM_FightFrame(benchmark::State& state) {
  Battle b = StartMainSceneWithEnemy();
  if (!b.enemy || !b.player || !b.arena) {
    state.SkipWithError("no enemy came");
    return;
  }
  b.arena->StartBattle(*b.player, *b.enemy);
  Runner().RunFor(4.1);  // the countdown and "GO!"
  // The queen within her reach of the enemy (2 and its size) but out of its melee reach (1): she
  // hits, it fires volleys, a new one as soon as the last is gone.
  const Vector3 at = b.enemy->transform().position();
  b.player->transform().SetPosition(at + Vector3{0, 0, -2.8f});
  // 30 pickups of the arena's template over the centre, not collectable, dropped again once down.
  std::vector<MoneyTrigger*> pickups;
  const Vector3 centre = b.arena->_centerTransform->position();
  auto drop = [&](MoneyTrigger& m, int i) {
    m.transform().SetPosition(centre + Vector3{static_cast<float>(i % 6) * 0.5f - 1.25f, 3.0f + static_cast<float>(i) * 0.1f,
                                               static_cast<float>(i / 6) * 0.5f - 1.0f});
    if (auto* body = m._rigidbody.Get()) body->SetVelocity({});
  };
  for (int i = 0; i < 30; ++i) {
    platform::GameObject* copy =
        platform::Scene::Instantiate(b.arena->_moneyPrefab->gameObject(), centre, platform::Quaternion::identity());
    pickups.push_back(copy->GetComponent<MoneyTrigger>());
    drop(*pickups.back(), i);
  }
  Runner().RunFrames(1);
  for (auto _ : state) {
    Runner().RunFrames(1);
    state.PauseTiming();
    KeepAlive(*b.player);
    KeepAlive(*b.enemy);
    for (int i = 0; i < 30; ++i)
      if (pickups[static_cast<size_t>(i)]->transform().position().y < 0.3f) drop(*pickups[static_cast<size_t>(i)], i);
    if (!b.enemy->IsAttacking() && platform::Scene::FindObjectsOfType<Projectile>().empty()) b.enemy->JumpAttack(false);
    state.ResumeTiming();
  }
  if (!b.arena->BattleStarted) state.SkipWithError("the fight ended");
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
