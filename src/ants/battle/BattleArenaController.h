#pragma once
// The battle arena, where the queen fights the level's enemy: entry hides the world, spectators
// appear and a countdown runs; a loss throws the queen out with "Upgrade Your Skills", a win drops
// a shower of money pickups and opens the escape portal back.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Text.h"

namespace CpiTemplate::Game::Scripts::Behaviours {
class EnemyBattleBehaviour;
class Navigation3DBehaviour;
class PlayerBattleBehaviour;

// An arena obstacle that fades while it stands between the camera and the queen.
class BattleObstacle : public platform::Component {
 public:
  platform::MaterialPtr _fadeMaterial;
  platform::Ref<platform::MeshRenderer> _renderer;
  void SetRenderer() { _renderer = GetComponent<platform::MeshRenderer>(); }
  void FadeIn();
  void FadeOut();
  void Awake() override;

 private:
  platform::MaterialPtr _defaultMaterial;
};

// A spectator bobbing up and down.
class BeeSpectator : public platform::Component {
 public:
  float _yPosition = 0.089f;
  float _duration = 1;
  platform::Ease _ease = platform::Ease::InOutSine;
  void Start() override;
  void OnDisable() override;
};

// A money pickup of the victory shower.
class MoneyTrigger : public platform::Component {
 public:
  float MoneyAmount = 10;
  platform::Ref<platform::GameObject> _moneyFX;
  platform::Ref<platform::Rigidbody> _rigidbody;

  bool CanTrigger() const { return _canTrigger; }
  // Collectable 0.5 s of real time from now.
  void Throw(platform::Vector3 impulse);
  void OnTriggerEnter(platform::Collider& other) override;

 private:
  bool _canTrigger = false;
};

// The trigger zone at the escape portal.
class EscapeTrigger : public platform::Component {
 public:
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours

namespace CpiTemplate::Game::Scripts::Controllers {

struct VisibleData {
  platform::Ref<platform::GameObject> Object;
  bool Active = false;
};

class BattleArenaController : public platform::Component {
 public:
  using Player = Behaviours::PlayerBattleBehaviour;
  using Enemy = Behaviours::EnemyBattleBehaviour;

  // Editor-set.
  platform::Ref<platform::Transform> _antTransform;
  platform::Ref<platform::Transform> _enemyTransform;
  platform::Ref<platform::ui::Text> _txtCountdown;
  platform::Ref<platform::GameObject> _upgradeYourSkillsObject;
  platform::Ref<platform::ui::Text> _txtUpgradeSkills;
  std::vector<platform::Ref<platform::GameObject>> _hideObjects;
  std::vector<platform::Ref<platform::GameObject>> _hideobjects2;
  std::vector<platform::Ref<platform::Transform>> _jumpTransforms;
  platform::Ref<platform::GameObject> _escapePortal;
  platform::Ref<Behaviours::Navigation3DBehaviour> _navigation;
  platform::Ref<platform::GameObject> _winFX;
  std::vector<platform::Ref<platform::Transform>> _spectatorTransforms;
  int32_t _colonLayer = 0;
  platform::Ref<platform::Transform> _centerTransform;
  platform::Ref<Behaviours::MoneyTrigger> _moneyPrefab;
  platform::Vector3 _moneySpawnOffset;  // not read
  float _countdownDuration = 3;

  // The fight runs (countdown over, not ended).
  bool BattleStarted = false;

  // The scene's arena (inactive objects included), found on first use and kept.
  static BattleArenaController* Instance();
  // From entry until a loss or the escape; false without an arena.
  static bool PlayerIsInArena();

  void StartBattle(Player& player, Enemy& enemy);
  void StartBattle();
  void EndBattle(bool playerDead);
  void RestorePlayerPosition();
  void GiveRewards(bool isTest);
  void ShowUpgradeSkillsText(const std::string& text);
  void SpawnSpectators(const platform::GameObject* prefab);
  void ClearSpectators();
  void ClearMoney();
  void ToggleHideObjects(bool restore);
  void ToggleHideObjects2(bool restore);
  platform::Transform* GetRandomJumpTransform() const;
  void CheckObstacle();

  const std::vector<platform::Ref<Behaviours::MoneyTrigger>>& SpawnedMoney() const { return _spawnedMoney; }
  const std::vector<platform::Ref<platform::GameObject>>& SpawnedSpectators() const { return _spawnedSpectators; }
  bool MoneyDropRunning() const { return _moneyRoutine.Running(); }

  // Each pickup's worth: (75 × L^1.85 + 5500) / n in single precision, L at least 1.
  static float PickupWorth(int32_t progressLevel, int32_t count);
  // A worth as coins: truncated, 0 for NaN or below, the int maximum at most.
  static int32_t WorthToCoins(float worth);
  // The stored "PlayerProgressLevel", 1 when absent or below 1.
  static int32_t StoredProgressLevel();
  // Both cut sounds stop / the cut sound starts, when sound is on.
  static void StopCutSounds();
  static void PlayCutSound();

  void Start() override;
  void Update() override;

 private:
  platform::NamedRoutine<"BattleArenaController::Countdown"> Countdown();
  platform::NamedRoutine<"BattleArenaController::SpawnMoney"> SpawnMoney(platform::Vector3 from, platform::Vector3 direction);
  static std::vector<VisibleData> Record(const std::vector<platform::Ref<platform::GameObject>>& list);
  static void Restore(const std::vector<VisibleData>& data);
  static void Deactivate(const std::vector<platform::Ref<platform::GameObject>>& list);
  void SetPlayerIsInArena(bool value) { _playerIsInArena = value; }
  void Leave();
  void QueenInterstitial(bool available);

  std::vector<VisibleData> _visibleDatas;
  std::vector<VisibleData> _visibleDatas2;
  platform::Ref<Enemy> _enemyBattleBehaviour;
  platform::Ref<Player> _playerBattleBehaviour;
  platform::Ref<platform::Camera> _camera;
  platform::Vector3 _enemyDefaultPosition;
  platform::Vector3 _playerDefaultPosition;
  bool _playerIsInArena = false;
  std::vector<platform::Ref<platform::GameObject>> _spawnedSpectators;
  std::vector<platform::Ref<Behaviours::MoneyTrigger>> _spawnedMoney;
  std::vector<platform::Ref<Behaviours::BattleObstacle>> _fadeInList;
  platform::RoutineHandle _moneyRoutine;

  static inline platform::Ref<BattleArenaController> instance_;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
