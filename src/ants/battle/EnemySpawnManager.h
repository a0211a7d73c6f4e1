#pragma once
// Decides when, which and how strong an enemy roams the running level: on every level whose
// number is a multiple of the remote "enemySpawnByLevel", once the respawn time has passed since
// the last enemy died, one enemy of a kind and level that grow with the player's level.

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {
class EnemyBattleBehaviour;
class RandomMoveWaypoint;
}  // namespace CpiTemplate::Game::Scripts::Behaviours

namespace CpiTemplate::Game::Scripts::Controllers {

class EnemySpawnManager : public platform::Component {
 public:
  using Enemy = Behaviours::EnemyBattleBehaviour;
  using Waypoint = Behaviours::RandomMoveWaypoint;

  // Enemy templates, weakest kind first.
  std::vector<platform::Ref<Enemy>> _enemyBattleBehaviours;

  // The scene's spawner (inactive objects included), found on first use and kept.
  static EnemySpawnManager* Instance();

  Enemy* SpawnedEnemy() const { return _spawnedEnemy.Get(); }
  const std::vector<platform::Ref<Waypoint>>& Waypoints() const { return _waypoints; }

  void CheckEnemySpawn(bool gameStart);
  void Spawn(int32_t playerLevel);
  Waypoint* GetRandomSpawnPosition() const;
  bool CanRespawn() const;
  void ChangeWaypoints(std::vector<platform::Ref<Waypoint>> waypoints) { _waypoints = std::move(waypoints); }

  // Whether an enemy is due: the level number a multiple of `spawnByLevel` (at least 1), more
  // than `respawnSeconds` since the last death, none alive and the queen not in the arena.
  static bool ShouldSpawn(int32_t levelNumber, int32_t spawnByLevel, double secondsSinceDeath,
                          int32_t respawnSeconds, bool enemyAlive, bool inArena);
  // Template index clamp(floor(p / E) - 1, 0, N - 1) and level max(1, ceil(p / (N × E))).
  static int32_t TemplateIndex(int32_t playerLevel, int32_t spawnByLevel, int32_t templateCount);
  static int32_t EnemyLevel(int32_t playerLevel, int32_t spawnByLevel, int32_t templateCount);
  // The calendar's UTC now, and the seconds since the stored last enemy death.
  static std::chrono::system_clock::time_point CalendarNow();
  static double SecondsSinceEnemyDeath();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnLevelStarted();
  void OnLevelCompleted();
  // The remote spawn step and the templates allow spawning; warns once when they do not.
  bool SpawningPossible();

  std::vector<platform::Ref<Waypoint>> _waypoints;
  platform::Ref<Enemy> _spawnedEnemy;
  bool _isInitialized = false;
  bool _checkEnemyRespawn = false;
  bool _warnedImpossible = false;
  platform::Subscriptions _subscriptions;

  static inline platform::Ref<EnemySpawnManager> instance_;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
