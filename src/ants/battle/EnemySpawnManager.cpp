/*
 * Keeps at most one roaming enemy alive on the running level. The level's start event copies its
 * waypoints and arms a check that Update then runs each frame; the completion event disarms it and
 * destroys the enemy. The check decides whether an enemy is due and hands over to Spawn, which
 * picks a template, a strength and a waypoint and stores the copy. That stored reference is what
 * blocks further spawns while the enemy lives. Nothing spawns before the GameController's
 * initialization callback has run.
 */
#include "ants/battle/EnemySpawnManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ants/battle/BattleArenaController.h"
#include "ants/battle/EnemyBattleBehaviour.h"
#include "ants/battle/PlayerBattleBehaviour.h"
#include "ants/battle/RandomMovement.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/InGameController.h"
#include "game/flow/LevelBehaviour.h"
#include "game/state/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace CpiTemplate::Game::Scripts::Controllers {

namespace {
using ::Game::Scripts::Behaviours::LevelBehaviour;
using ::Game::Scripts::Controllers::GameController;
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;
using Behaviours::RandomMovement;

// The level being played. During a travel the old level is still in the scene until the end of
// the frame, so a scene search alone can find it and hand out its dying waypoints.
LevelBehaviour* LevelRoot() {
  if (auto* game = platform::Scene::FindObjectOfType<::Game::Scripts::Controllers::InGameController>())
    if (LevelBehaviour* current = game->CurrentLevel.Get()) return current;
  // Reached when there is no InGameController or it holds no current level.
  return platform::Scene::FindObjectOfType<LevelBehaviour>();
}
}  // namespace

COLONY_COMPONENT(EnemySpawnManager, "CpiTemplate.Game.Scripts.Controllers",
                 [](auto& f) { f.Field("_enemyBattleBehaviours", &EnemySpawnManager::_enemyBattleBehaviours); });

// The search runs again whenever the kept reference is empty, so a null result is not final: a
// spawner that appears later is found by the next call.
EnemySpawnManager* EnemySpawnManager::Instance() {
  if (!instance_) instance_ = platform::Scene::FindObjectOfType<EnemySpawnManager>(true);
  return instance_.Get();
}

bool EnemySpawnManager::ShouldSpawn(int32_t levelNumber, int32_t spawnByLevel, double secondsSinceDeath,
                                    int32_t respawnSeconds, bool enemyAlive, bool inArena) {
  // The step test must come first, as the modulo below would divide by zero with a step of 0.
  if (spawnByLevel < 1 || inArena || enemyAlive) return false;
  // With a step of 3, level 6 qualifies and level 7 does not. The time test is strict: at exactly
  // respawnSeconds the enemy is not due yet.
  return levelNumber % spawnByLevel == 0 && secondsSinceDeath > static_cast<double>(respawnSeconds);
}

int32_t EnemySpawnManager::TemplateIndex(int32_t playerLevel, int32_t spawnByLevel, int32_t templateCount) {
  if (spawnByLevel < 1 || templateCount < 1) return 0;
  // With a step of 3 and 4 templates, player level 2 gives 0 - 1 = -1, clamped to 0; level 7 gives
  // 2 - 1 = 1; level 30 gives 9, clamped to 3. The guard above also keeps the clamp's upper bound
  // from falling below its lower one.
  const float index = std::floor(static_cast<float>(playerLevel) / static_cast<float>(spawnByLevel)) - 1.0f;
  return static_cast<int32_t>(std::clamp(index, 0.0f, static_cast<float>(templateCount - 1)));
}

int32_t EnemySpawnManager::EnemyLevel(int32_t playerLevel, int32_t spawnByLevel, int32_t templateCount) {
  if (spawnByLevel < 1 || templateCount < 1) return 1;
  // The enemy gains a level each time the player has gone through all templates once. With 4
  // templates and a step of 3 the span is 12, so player level 12 gives enemy level 1 and player
  // level 13 gives 2.
  const float span = static_cast<float>(templateCount) * static_cast<float>(spawnByLevel);
  const float level = std::ceil(static_cast<float>(playerLevel) / span);
  // Levels beyond the int range stay at its top.
  if (!(level < 2147483647.0f)) return 2147483647;
  // A player level of 0 or less rounds to 0 or below and is raised to 1 here.
  return std::max(1, static_cast<int32_t>(level));
}

std::chrono::system_clock::time_point EnemySpawnManager::CalendarNow() {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(platform::Clock::UtcNowMs()));
}

double EnemySpawnManager::SecondsSinceEnemyDeath() {
  // This is calendar time, not play time. A stored death later than the clock gives a negative
  // result, which no respawn time of 0 or more lets through.
  const auto since = CalendarNow() - PlayerData::EnemyLastDeathTime();
  return std::chrono::duration<double>(since).count();
}

bool EnemySpawnManager::SpawningPossible() {
  const int32_t spawnByLevel = GameConfig::Instance().EnemySpawnByLevel.Value;
  // Evaluated afresh on every call, so a step that becomes valid later turns spawning on. Only the
  // warning is limited to once, because Update gets here frame after frame.
  if (spawnByLevel >= 1 && !_enemyBattleBehaviours.empty()) return true;
  if (!_warnedImpossible) {
    platform::Log::Warning("[EnemySpawnManager] : no enemy spawns: enemySpawnByLevel is " + std::to_string(spawnByLevel) +
                           " and there are " + std::to_string(_enemyBattleBehaviours.size()) + " enemy templates");
    _warnedImpossible = true;
  }
  return false;
}

void EnemySpawnManager::Start() {
  platform::Ref<EnemySpawnManager> self(this);
  GameController::DoAfterInitialized([self] {
    // The callback may run after the spawner is gone, so it goes through the reference instead of
    // a raw pointer.
    if (auto* s = self.Get()) s->_isInitialized = true;
  });
}

void EnemySpawnManager::OnEnable() {
  platform::Ref<EnemySpawnManager> self(this);
  _subscriptions.Add(LevelBehaviour::Started, [self] {
    if (auto* s = self.Get()) s->OnLevelStarted();
  });
  _subscriptions.Add(LevelBehaviour::Completed, [self](bool, int32_t) {
    if (auto* s = self.Get()) s->OnLevelCompleted();
  });
}

// Pairs with OnEnable; without the clearing, enabling again would handle each level event twice. A
// disabled spawner misses level starts.
void EnemySpawnManager::OnDisable() { _subscriptions.Clear(); }

void EnemySpawnManager::OnLevelStarted() {
  auto* level = LevelRoot();
  if (!level) {
    platform::Log::Error("Levelbehaviour is missing.");
    return;
  }
  _waypoints = level->EnemyWaypoints;
  _checkEnemyRespawn = true;
  // Parks the shaders' enemy position until Spawn or a walking enemy writes a real one.
  RandomMovement::UpdateShaderMove(RandomMovement::kFarPoint);
}

void EnemySpawnManager::OnLevelCompleted() {
  _checkEnemyRespawn = false;
  if (Enemy* enemy = _spawnedEnemy.Get()) {
    // Movement stops before the destruction, so no walk still running can overwrite the far point
    // set below.
    if (RandomMovement* movement = enemy->GetRandomMovement()) movement->StopMovement();
    platform::Scene::Destroy(&enemy->gameObject());
  }
  _spawnedEnemy.Reset();
  RandomMovement::UpdateShaderMove(RandomMovement::kFarPoint);
}

void EnemySpawnManager::Update() {
  if (_checkEnemyRespawn) CheckEnemySpawn(false);
}

void EnemySpawnManager::CheckEnemySpawn(bool) {
  if (!_isInitialized || BattleArenaController::PlayerIsInArena()) return;
  const int32_t playerLevel = PlayerData::PlayerLevel();
  int32_t levelNumber = playerLevel;
  // In sequential mode the place in the level list decides when an enemy is due, while the player
  // level still decides its kind and strength. Index 5 counts as level 6 and is due with a step of
  // 3, even if the player is at level 20.
  if (GameConfig::Instance().SequentialGameEnabled.Value) {
    const GameController* game = GameController::Instance();
    if (!game || game->SequentialLevelList().empty()) return;
    levelNumber = game->GetCurrentLevelIndex() + 1;
  }
  if (!SpawningPossible()) return;
  // The arena flag is passed as false because the first line of this method has already ruled the
  // arena out.
  if (ShouldSpawn(levelNumber, GameConfig::Instance().EnemySpawnByLevel.Value, SecondsSinceEnemyDeath(),
                  GameConfig::Instance().EnemyRespawnTime.Value, static_cast<bool>(_spawnedEnemy), false))
    Spawn(playerLevel);
}

EnemySpawnManager::Waypoint* EnemySpawnManager::GetRandomSpawnPosition() const {
  if (_waypoints.empty()) return nullptr;
  // Relies on Range leaving out its upper bound. The chosen reference can itself be empty, so
  // callers must expect null from a filled list too.
  const auto index = platform::Random::Shared().Range(0, static_cast<int32_t>(_waypoints.size()));
  return _waypoints[static_cast<size_t>(index)].Get();
}

void EnemySpawnManager::Spawn(int32_t playerLevel) {
  auto* level = LevelRoot();
  if (!level) {
    platform::Log::Error("Levelbehaviour is missing.");
    return;
  }
  const auto* player = platform::Scene::FindObjectOfType<Behaviours::PlayerBattleBehaviour>();
  // Repeats checks made by CheckEnemySpawn, since Spawn is public and can be called directly.
  if (!player || player->IsInBattle || BattleArenaController::PlayerIsInArena()) return;
  if (!SpawningPossible()) return;
  const int32_t spawnByLevel = GameConfig::Instance().EnemySpawnByLevel.Value;
  const auto count = static_cast<int32_t>(_enemyBattleBehaviours.size());
  const int32_t index = TemplateIndex(playerLevel, spawnByLevel, count);
  const int32_t enemyLevel = EnemyLevel(playerLevel, spawnByLevel, count);
  // The ratio that EnemyLevel rounds up, used only in the log.
  const float snc = static_cast<float>(playerLevel) / (static_cast<float>(count) * static_cast<float>(spawnByLevel));
  platform::Log::Info("enemyLevel : " + std::to_string(enemyLevel) + " GameConfig.Instance.EnemySpawnByLevel: " +
                      std::to_string(spawnByLevel) + " SNC : " + platform::NumberText::Shortest(snc));
  Waypoint* node = GetRandomSpawnPosition();
  if (!node) {
    platform::Log::Error("spawntransform is null");
    return;
  }
  const Enemy* prefab = _enemyBattleBehaviours[static_cast<size_t>(index)].Get();
  if (!prefab) {
    platform::Log::Warning("[EnemySpawnManager] : enemy template " + std::to_string(index) + " is missing");
    return;
  }
  // The waypoint and template are resolved before this point, so a failure there leaves the
  // existing enemy in place.
  if (Enemy* old = _spawnedEnemy.Get()) platform::Scene::Destroy(&old->gameObject());
  platform::GameObject* copy = platform::Scene::Instantiate(prefab->gameObject(), node->transform().position(),
                                                            platform::Quaternion::identity());
  Enemy* enemy = copy ? copy->GetComponent<Enemy>() : nullptr;
  if (!enemy) return;
  enemy->Level = enemyLevel;
  if (RandomMovement* movement = enemy->GetRandomMovement()) movement->SetWaypoints(node);
  copy->transform().SetParent(&level->transform(), true);
  // The enemy rests before its first walk, and only walking updates the shaders, so its starting
  // position must be written here.
  RandomMovement::UpdateShaderMove(copy->transform().position());
  _spawnedEnemy = enemy;
}

}  // namespace CpiTemplate::Game::Scripts::Controllers
