/*
 * Runs an arena visit from entry to exit, together with the small components around it: fading
 * obstacles, bobbing spectators, money pickups and the escape trigger. StartBattle with two
 * fighters records positions and visibility, moves both in and starts Countdown, which later sets
 * BattleStarted and starts the enemy. EndBattle closes the visit at once if the player died; after
 * a win it opens the portal and drops money, and the escape trigger finishes through
 * RestorePlayerPosition. _playerIsInArena covers the whole visit, BattleStarted just the fight.
 */
#include "ants/battle/BattleArenaController.h"

#include <cmath>
#include <limits>
#include <string>

#include "ants/battle/EnemyBattleBehaviour.h"
#include "ants/battle/PlayerBattleBehaviour.h"
#include "ants/battle/RandomMovement.h"
#include "ants/helper/HelperAntBehaviour.h"
#include "ants/queen/Navigation3DBehaviour.h"
#include "ants/queen/QueenAntBehaviour.h"
#include "game/config/GameConfig.h"
#include "game/economy/SoundController.h"
#include "game/flow/LevelBehaviour.h"
#include "game/state/PlayerData.h"
#include "ants/battle/EnemySpawnManager.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderFields.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(BattleObstacle, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_fadeMaterial", &BattleObstacle::_fadeMaterial);
  f.Field("_renderer", &BattleObstacle::_renderer);
});
COLONY_COMPONENT(BeeSpectator, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_yPosition", &BeeSpectator::_yPosition);
  f.Field("_duration", &BeeSpectator::_duration);
  f.Field("_ease", &BeeSpectator::_ease);
});
COLONY_COMPONENT(MoneyTrigger, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("MoneyAmount", &MoneyTrigger::MoneyAmount);
  f.Field("_moneyFX", &MoneyTrigger::_moneyFX);
  f.Field("_rigidbody", &MoneyTrigger::_rigidbody);
});
COLONY_COMPONENT_NOFIELDS(EscapeTrigger, "CpiTemplate.Game.Scripts.Behaviours");

// Remembers the original material so that FadeOut can put it back; without a renderer it stays
// empty and FadeOut does nothing.
void BattleObstacle::Awake() {
  if (platform::MeshRenderer* r = _renderer.Get()) _defaultMaterial = r->sharedMaterial();
}

void BattleObstacle::FadeIn() {
  if (platform::MeshRenderer* r = _renderer.Get(); r && _fadeMaterial) r->SetSharedMaterial(_fadeMaterial);
}

void BattleObstacle::FadeOut() {
  if (platform::MeshRenderer* r = _renderer.Get(); r && _defaultMaterial) r->SetSharedMaterial(_defaultMaterial);
}

// The target is relative to the starting height: from a local y of 1 with _yPosition 0.5, the
// spectator moves between 1 and 1.5. The loop count of -1 repeats this without end.
void BeeSpectator::Start() {
  platform::Transform& t = transform();
  platform::TweenLocalMoveY(t, t.localPosition().y + _yPosition, _duration)
      .SetEase(_ease)
      .SetLoops(-1, platform::LoopType::Yoyo);
}

// The tween never completes by itself, so it has to be ended here.
void BeeSpectator::OnDisable() { platform::Tweens::Kill(transform()); }

// The pickup can be collected only half a second after the throw, so it is not taken the moment it
// appears. The callback holds a Ref instead of a bare pointer because the pickup may be destroyed
// before then.
void MoneyTrigger::Throw(platform::Vector3 impulse) {
  if (platform::Rigidbody* body = _rigidbody.Get()) body->AddForce(impulse, platform::ForceMode::Impulse);
  platform::Ref<MoneyTrigger> self(this);
  platform::Tweens::DelayedCall(0.5f, [self] {
    if (auto* m = self.Get()) m->_canTrigger = true;
  }, true).SetTarget(*this);
}

void MoneyTrigger::OnTriggerEnter(platform::Collider& other) {
  // The collector is recognised by its object name, so renaming that object would stop pickups
  // from being collected.
  if (!_canTrigger || other.gameObject().name() != "QueenAnt") return;
  // Cleared before paying out, so a second contact with the same pickup is not paid again.
  _canTrigger = false;
  if (platform::GameObject* fx = _moneyFX.Get()) {
    fx->SetActive(true);
    // The effect moves up to the pickup's parent because the pickup is destroyed below and would
    // take its children with it; the effect then goes by itself after 2 seconds.
    fx->transform().SetParent(transform().parent(), true);
    platform::Scene::Destroy(fx, 2);
  }
  HelperAntBehaviour::MoneyChange(Controllers::BattleArenaController::WorthToCoins(MoneyAmount));
  platform::Scene::Destroy(&gameObject());
}

void EscapeTrigger::OnTriggerEnter(platform::Collider& other) {
  auto* player = other.GetComponent<PlayerBattleBehaviour>();
  // A player who is still marked as fighting cannot leave through the portal.
  if (!player || player->IsInBattle) return;
  if (auto* queen = player->GetComponent<QueenAntBehaviour>()) queen->IsInterstitialAvailable = true;
  if (auto* arena = Controllers::BattleArenaController::Instance()) arena->RestorePlayerPosition();
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours

namespace CpiTemplate::Game::Scripts::Controllers {

namespace {
using ::Game::Scripts::Behaviours::LevelBehaviour;
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;
using platform::Vector3;

// Searches the scene on each call and may find nothing, so callers check the result; the same
// holds for Sounds.
LevelBehaviour* CurrentLevel() { return platform::Scene::FindObjectOfType<LevelBehaviour>(); }

// Both the game config and the player's own setting have to allow sound.
bool SoundOn() { return GameConfig::Instance().SoundEnabled.Value && PlayerData::SoundEnabled(); }

SoundController* Sounds() { return platform::Scene::FindObjectOfType<SoundController>(); }

// The cast drops the fraction, so 2.9 becomes "2".
std::string Whole(float t) { return std::to_string(static_cast<int32_t>(t)); }
}  // namespace

COLONY_COMPONENT(BattleArenaController, "CpiTemplate.Game.Scripts.Controllers", [](auto& f) {
  f.Field("_antTransform", &BattleArenaController::_antTransform);
  f.Field("_enemyTransform", &BattleArenaController::_enemyTransform);
  f.Field("_txtCountdown", &BattleArenaController::_txtCountdown);
  f.Field("_upgradeYourSkillsObject", &BattleArenaController::_upgradeYourSkillsObject);
  f.Field("_txtUpgradeSkills", &BattleArenaController::_txtUpgradeSkills);
  f.Field("_hideObjects", &BattleArenaController::_hideObjects);
  f.Field("_hideobjects2", &BattleArenaController::_hideobjects2);
  f.Field("_jumpTransforms", &BattleArenaController::_jumpTransforms);
  f.Field("_escapePortal", &BattleArenaController::_escapePortal);
  f.Field("_navigation", &BattleArenaController::_navigation);
  f.Field("_winFX", &BattleArenaController::_winFX);
  f.Field("_spectatorTransforms", &BattleArenaController::_spectatorTransforms);
  f.Field("_colonLayer", &BattleArenaController::_colonLayer);
  f.Field("_centerTransform", &BattleArenaController::_centerTransform);
  f.Field("_moneyPrefab", &BattleArenaController::_moneyPrefab);
  f.Field("_moneySpawnOffset", &BattleArenaController::_moneySpawnOffset);
  f.Field("_countdownDuration", &BattleArenaController::_countdownDuration);
});

// The scene is searched only while the cached reference is empty. The result can still be null, so
// callers check it.
BattleArenaController* BattleArenaController::Instance() {
  if (!instance_) instance_ = platform::Scene::FindObjectOfType<BattleArenaController>(true);
  return instance_.Get();
}

bool BattleArenaController::PlayerIsInArena() {
  const BattleArenaController* arena = Instance();
  return arena && arena->_playerIsInArena;
}

// One total, 75 * level^1.85 + 5500, is split evenly over the pickups. At level 1 with 10 pickups
// that is 5575 / 10 = 557.5 each. Levels below 1 count as 1, and count has to be above zero for a
// usable share.
float BattleArenaController::PickupWorth(int32_t progressLevel, int32_t count) {
  const float level = static_cast<float>(progressLevel < 1 ? 1 : progressLevel);
  return (75.0f * std::pow(level, 1.85f) + 5500.0f) / static_cast<float>(count);
}

int32_t BattleArenaController::WorthToCoins(float worth) {
  // Written as a negated comparison so that NaN also gives 0, as zero and negative amounts do.
  if (!(worth > 0)) return 0;
  // As a float this constant rounds to 2^31, one above the int32 range. Larger or equal values are
  // capped, because casting them would be undefined; below it the cast just drops the fraction, so
  // 557.5 gives 557 coins.
  if (worth >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(worth);
}

// A missing entry gives level 1, and a stored value below 1 is raised to 1.
int32_t BattleArenaController::StoredProgressLevel() {
  const int32_t stored = platform::Prefs::Instance().GetInt("PlayerProgressLevel", 1);
  return stored < 1 ? 1 : stored;
}

void BattleArenaController::StopCutSounds() {
  if (SoundController* sounds = Sounds(); sounds && SoundOn()) sounds->StopBothSounds();
}

void BattleArenaController::PlayCutSound() {
  if (SoundController* sounds = Sounds(); sounds && SoundOn()) sounds->PlayCutSound();
}

void BattleArenaController::Start() {
  instance_ = platform::Ref<BattleArenaController>(this);
  _camera = platform::Camera::main();
}

// Empty references are left out, so the result can be shorter than the list; each entry carries
// its own object, and Restore does not depend on positions. An object hidden through its parent is
// recorded as inactive.
std::vector<VisibleData> BattleArenaController::Record(const std::vector<platform::Ref<platform::GameObject>>& list) {
  std::vector<VisibleData> out;
  for (const auto& object : list)
    if (const platform::GameObject* o = object.Get()) out.push_back({object, o->activeInHierarchy()});
  return out;
}

void BattleArenaController::Restore(const std::vector<VisibleData>& data) {
  for (const VisibleData& d : data)
    if (platform::GameObject* o = d.Object.Get()) o->SetActive(d.Active);
}

void BattleArenaController::Deactivate(const std::vector<platform::Ref<platform::GameObject>>& list) {
  for (const auto& object : list)
    if (platform::GameObject* o = object.Get()) o->SetActive(false);
}

// Restoring replays the recorded states instead of switching everything on, so objects that were
// hidden before the battle stay hidden. The record is kept afterwards, so restoring twice gives
// the same result.
void BattleArenaController::ToggleHideObjects(bool restore) {
  if (restore)
    Restore(_visibleDatas);
  else
    Deactivate(_hideObjects);
}

void BattleArenaController::ToggleHideObjects2(bool restore) {
  if (restore)
    Restore(_visibleDatas2);
  else
    Deactivate(_hideobjects2);
}

void BattleArenaController::QueenInterstitial(bool available) {
  if (Player* player = _playerBattleBehaviour.Get())
    if (auto* queen = player->GetComponent<Behaviours::QueenAntBehaviour>()) queen->IsInterstitialAvailable = available;
}

void BattleArenaController::StartBattle(Player& player, Enemy& enemy) {
  // A second start during a visit would overwrite the recorded positions and visibility with arena
  // values, so it is ignored.
  if (_playerIsInArena) return;
  // Both lists have to be recorded before anything in them is hidden, or the restore would bring
  // back hidden objects only.
  _visibleDatas = Record(_hideObjects);
  _visibleDatas2 = Record(_hideobjects2);
  if (platform::GameObject* portal = _escapePortal.Get()) portal->SetActive(false);
  _playerBattleBehaviour = &player;
  _enemyBattleBehaviour = &enemy;
  player.IsInBattle = true;
  enemy.IsInBattle = true;
  // Taken before the fighters are placed below; these are the spots that the end of the visit
  // sends them back to.
  _playerDefaultPosition = player.transform().position();
  _enemyDefaultPosition = enemy.transform().position();
  enemy.transform().SetEulerAngles({0, 180, 0});
  player.transform().SetEulerAngles({0, 0, 0});
  if (platform::Transform* place = _antTransform.Get()) player.transform().SetPosition(place->position());
  // The enemy's wandering is stopped before it is placed, so that its movement does not carry it
  // off its arena spot.
  if (Behaviours::RandomMovement* movement = enemy.GetRandomMovement()) movement->StopMovement();
  if (platform::Transform* place = _enemyTransform.Get()) enemy.transform().SetPosition(place->position());
  // The player stays locked until Countdown releases the movement.
  player.ToggleCanMove(false);
  if (Behaviours::UIBattleBase* bar = enemy.BattleUI.Get()) bar->ToggleAdIconVisible(false);
  // Just the second list is hidden here; Countdown hides the first one.
  Deactivate(_hideobjects2);
  SpawnSpectators(enemy.SpectatorPrefab());
  StartCoroutine(Countdown());
  _playerIsInArena = true;
}

// With a duration of 3 the label starts at "3", turns to "2" on the first frame that brings t
// below 3, then shows "1" and, for the last second, "0". After that "GO!" stays for one second,
// and only then can the player move and the enemy start.
platform::NamedRoutine<"BattleArenaController::Countdown"> BattleArenaController::Countdown() {
  float t = _countdownDuration;
  Deactivate(_hideObjects);
  int32_t shown = static_cast<int32_t>(t);
  if (platform::ui::Text* text = _txtCountdown.Get()) {
    text->text = Whole(t);
    text->gameObject().SetActive(true);
  }
  while (t > 0) {
    co_yield platform::NextFrame();
    t -= platform::Time::deltaTime();
    const auto now = static_cast<int32_t>(t);
    platform::ui::Text* text = _txtCountdown.Get();
    // The time has already been reduced above, so a missing label does not hold up the countdown.
    if (!text) continue;
    if (now != shown) {
      // The previous number's tween is ended first so that two tweens do not pull at the same
      // scale; the new number then shrinks from double size.
      platform::Tweens::Kill(text->transform());
      text->transform().SetLocalScale({2, 2, 2});
      platform::TweenScale(text->transform(), 1.0f, 0.8f);
    }
    shown = now;
    text->text = Whole(t);
  }
  if (platform::ui::Text* text = _txtCountdown.Get()) text->text = "GO!";
  co_yield platform::WaitForSeconds(1);
  if (platform::ui::Text* text = _txtCountdown.Get()) text->gameObject().SetActive(false);
  if (Player* player = _playerBattleBehaviour.Get()) player->ToggleCanMove(true);
  BattleStarted = true;
  StartBattle();
}

// The second half of the start, reached from Countdown once the player has been released.
void BattleArenaController::StartBattle() {
  if (Enemy* enemy = _enemyBattleBehaviour.Get()) enemy->BattleStartFromArenaController();
  if (LevelBehaviour* level = CurrentLevel()) level->StopWorkersOnEnteringBattle();
}

void BattleArenaController::Update() {
  if (Behaviours::Navigation3DBehaviour* arrow = _navigation.Get(); arrow && arrow->gameObject().activeSelf()) {
    if (const platform::GameObject* portal = _escapePortal.Get()) {
      const Vector3 d = portal->transform().position() - arrow->transform().position();
      // A zero vector has no direction to look in, so the arrow keeps its rotation when it sits
      // exactly on the portal.
      if (d.magnitude() > 0) arrow->transform().SetRotation(platform::Quaternion::LookRotation(d));
    }
  }
  if (BattleStarted) CheckObstacle();
}

// Everything faded by the last call is put back first, and whatever still stands between camera
// and player is faded again. An obstacle that has left the line thus recovers without any
// comparison of old and new hits.
void BattleArenaController::CheckObstacle() {
  for (auto& obstacle : _fadeInList)
    if (Behaviours::BattleObstacle* o = obstacle.Get()) o->FadeOut();
  _fadeInList.clear();
  if (!_camera) _camera = platform::Camera::main();
  const platform::Camera* camera = _camera.Get();
  const Player* player = _playerBattleBehaviour.Get();
  if (!camera || !player) return;
  const Vector3 from = camera->transform().position();
  const Vector3 d = player->transform().position() - from;
  const float distance = d.magnitude();
  // Dividing by the distance below needs it to be above zero.
  if (distance <= 0) return;
  // The ray gets a unit direction and stops at the player, so obstacles behind the player are not
  // hit. For d = (0, -3, 4) the distance is 5 and the direction (0, -0.6, 0.8).
  for (const platform::RaycastHit& hit : platform::Physics::RaycastAll(from, d / distance, distance, _colonLayer)) {
    const platform::Collider* c = hit.collider.Get();
    auto* obstacle = c ? c->GetComponent<Behaviours::BattleObstacle>() : nullptr;
    if (!obstacle) continue;
    obstacle->FadeIn();
    _fadeInList.push_back(obstacle);
  }
}

// A loss ends the visit here: all is restored and _playerIsInArena is cleared. After a win that
// flag stays set so the player can collect the money, and the second list stays hidden until
// RestorePlayerPosition.
void BattleArenaController::EndBattle(bool playerDead) {
  if (playerDead) {
    ClearSpectators();
    ClearMoney();
    if (Enemy* enemy = _enemyBattleBehaviour.Get()) enemy->transform().SetPosition(_enemyDefaultPosition);
    ToggleHideObjects(true);
    ToggleHideObjects2(true);
    ShowUpgradeSkillsText("Upgrade Your Skills");
    _playerIsInArena = false;
    if (LevelBehaviour* level = CurrentLevel()) level->StartWorkersAfterBattle();
    PlayCutSound();
  } else {
    if (Behaviours::Navigation3DBehaviour* arrow = _navigation.Get()) arrow->gameObject().SetActive(true);
    if (platform::GameObject* portal = _escapePortal.Get()) portal->SetActive(true);
    if (Enemy* enemy = _enemyBattleBehaviour.Get()) {
      enemy->IsDefeated = true;
      if (auto* anim = enemy->GetAnimationController()) anim->ChangeState(Behaviours::AnimationState::Dead, true);
      // The delay leaves the dead enemy in the scene for 3 seconds, so GiveRewards below can still
      // read its position.
      platform::Scene::Destroy(&enemy->gameObject(), 3);
    }
    const Player* player = _playerBattleBehaviour.Get();
    if (const platform::GameObject* fx = _winFX.Get(); fx && player)
      platform::Scene::Destroy(platform::Scene::Instantiate(*fx, player->transform().position(), platform::Quaternion::identity()), 5);
    GiveRewards(false);
    ToggleHideObjects(true);
  }
  // From here Update no longer runs the obstacle check.
  BattleStarted = false;
  QueenInterstitial(true);
}

void BattleArenaController::ShowUpgradeSkillsText(const std::string& value) {
  platform::ui::Text* text = _txtUpgradeSkills.Get();
  if (!text) return;
  // An earlier message may still be pulsing; ending its tween keeps it from working against the
  // new one.
  platform::Tweens::Kill(text->transform());
  text->text = value;
  text->transform().SetLocalScale({1, 1, 1});
  text->gameObject().SetActive(true);
  if (platform::GameObject* panel = _upgradeYourSkillsObject.Get()) panel->SetActive(true);
  // The completion callback runs later, so it holds references that it checks, not pointers to
  // objects that may be gone by then.
  platform::Ref<platform::ui::Text> label(text);
  platform::Ref<platform::GameObject> panel(_upgradeYourSkillsObject);
  // Five yoyo passes of 0.5 seconds take 2.5 seconds. The odd number ends at scale 1.25, which is
  // why the scale is set to 1 before each new message.
  platform::TweenScale(text->transform(), 1.25f, 0.5f)
      .SetLoops(5, platform::LoopType::Yoyo)
      .OnComplete([label, panel] {
        if (auto* t = label.Get()) t->gameObject().SetActive(false);
        if (auto* p = panel.Get()) p->SetActive(false);
      });
}

// Spectators from an earlier battle are removed first, so they do not pile up, even when there is
// no new prefab. Copies take their position from the place but their rotation from the prefab.
void BattleArenaController::SpawnSpectators(const platform::GameObject* prefab) {
  ClearSpectators();
  if (!prefab) return;
  for (const auto& place : _spectatorTransforms)
    if (const platform::Transform* at = place.Get())
      if (platform::GameObject* s = platform::Scene::Instantiate(*prefab, at->position(), prefab->transform().rotation()))
        _spawnedSpectators.push_back(s);
}

void BattleArenaController::ClearSpectators() {
  for (auto& s : _spawnedSpectators)
    if (platform::GameObject* o = s.Get()) platform::Scene::Destroy(o);
  _spawnedSpectators.clear();
}

// Pickups that were already collected leave empty references in the list, which are skipped.
void BattleArenaController::ClearMoney() {
  for (auto& m : _spawnedMoney)
    if (Behaviours::MoneyTrigger* o = m.Get()) platform::Scene::Destroy(&o->gameObject());
  _spawnedMoney.clear();
}

// A test drop starts from the arena centre if there is one. A real drop starts where the enemy is
// now, or at its recorded position if it no longer exists. The throw direction points from there
// towards the centre.
void BattleArenaController::GiveRewards(bool isTest) {
  Vector3 from = isTest && _centerTransform ? _centerTransform->position() : _enemyDefaultPosition;
  if (!isTest)
    if (const Enemy* enemy = _enemyBattleBehaviour.Get()) from = enemy->transform().position();
  const Vector3 center = _centerTransform ? _centerTransform->position() : from;
  const Vector3 direction = (center - from).normalized();
  ClearMoney();
  _moneyRoutine = StartCoroutine(SpawnMoney(from, direction));
}

// The vectors are taken by value because the routine outlives the call that started it and reads
// them after its waits.
platform::NamedRoutine<"BattleArenaController::SpawnMoney"> BattleArenaController::SpawnMoney(Vector3 from, Vector3 direction) {
  const int32_t count = GameConfig::Instance().MoneyDropCount.Value;
  const int32_t level = StoredProgressLevel();
  const float worth = PickupWorth(level, count);
  for (int32_t i = 0; i < count; ++i) {
    // Looked up again for each pickup, since the prefab may have gone during a wait.
    const Behaviours::MoneyTrigger* prefab = _moneyPrefab.Get();
    if (!prefab) break;
    platform::GameObject* copy = platform::Scene::Instantiate(prefab->gameObject(), from, platform::Quaternion::identity());
    if (auto* pickup = copy ? copy->GetComponent<Behaviours::MoneyTrigger>() : nullptr) {
      pickup->MoneyAmount = worth;
      platform::Log::Info(" Level : " + std::to_string(level) + "Money Amount : " + platform::NumberText::Shortest(worth));
      auto& random = platform::Random::Shared();
      // Whole steps: the sideways push is 1 or 2 and the upward push 3 to 7, so the pickups spread
      // out.
      const float side = static_cast<float>(random.Range(1, 3));
      const float up = static_cast<float>(random.Range(3, 8));
      pickup->Throw(direction * side + Vector3{0, up, 0});
      _spawnedMoney.push_back(pickup);
    }
    // Pickups come one at a time; 20 of them take about a second.
    co_yield platform::WaitForSeconds(0.05);
  }
  // The player may leave while pickups are still being dropped. RestorePlayerPosition has cleared
  // the earlier ones by then, so those spawned after it are removed here.
  if (!_playerIsInArena) ClearMoney();
}

// Closes the visit after a win. The first list was already restored by EndBattle and restoring it
// again changes nothing recorded; the second list comes back only now.
void BattleArenaController::RestorePlayerPosition() {
  if (Behaviours::Navigation3DBehaviour* arrow = _navigation.Get()) arrow->gameObject().SetActive(false);
  if (Player* player = _playerBattleBehaviour.Get()) player->transform().SetPosition(_playerDefaultPosition);
  ToggleHideObjects(true);
  ToggleHideObjects2(true);
  ClearSpectators();
  ClearMoney();
  PlayerData::SetEnemyLastDeathTime(EnemySpawnManager::CalendarNow());
  // Lets StartBattle accept a new fight, and tells a SpawnMoney that is still running to clean up
  // after itself.
  _playerIsInArena = false;
  if (LevelBehaviour* level = CurrentLevel()) level->StartWorkersAfterBattle();
  PlayCutSound();
}

// Returns null for an empty list and also when the chosen entry is an empty reference, so callers
// have to check.
platform::Transform* BattleArenaController::GetRandomJumpTransform() const {
  if (_jumpTransforms.empty()) return nullptr;
  // The list size can be passed as the upper bound because Range leaves that bound out: with 4
  // entries the index is 0 to 3.
  const auto index = platform::Random::Shared().Range(0, static_cast<int32_t>(_jumpTransforms.size()));
  return _jumpTransforms[static_cast<size_t>(index)].Get();
}

}  // namespace CpiTemplate::Game::Scripts::Controllers
