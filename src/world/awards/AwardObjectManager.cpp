/*
 * Decides when the manager drops an award, which kind it is and where it lands, then tracks the
 * award that gets touched. CellCounter opens a time window, Update runs the spawn timer only
 * inside that window and outside battles, and a finished timer leads to CreateAwardObject, which
 * picks a template and searches for a landing point. Touching an award hands it to AwardPopup,
 * whose DestroyAward event comes back to ExitAward. Start fills the template lists once the game
 * is initialised; until then they are empty and a drop request does nothing.
 */
#include "world/awards/AwardObjectManager.h"

#include <algorithm>

#include "ants/battle/PlayerBattleBehaviour.h"
#include "ants/queen/QueenAntBehaviour.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelBehaviour.h"
#include "game/state/PlayerData.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "screens/elements/RewardedPowerUpButtonElement.h"
#include "screens/popups/AwardPopup.h"
#include "world/awards/AwardObjectBehaviour.h"
#include "world/buildings/BaseCheckerBehaviour.h"

namespace CpiTemplate::Game::Scripts::Controllers {

COLONY_COMPONENT(AwardObjectManager, "CpiTemplate.Game.Scripts.Controllers", [](auto& f) {
  f.Field("_infiniteCapacity", &AwardObjectManager::_infiniteCapacity);
  f.Field("_wideKnives", &AwardObjectManager::_wideKnives);
  f.Field("_sellQuality", &AwardObjectManager::_sellQuality);
  f.Field("_layerMask", &AwardObjectManager::_layerMask);
  f.Field("_playerBattleBehaviour", &AwardObjectManager::_playerBattleBehaviour);
  f.Field("_defaultMiniTime", &AwardObjectManager::_defaultMiniTime);
  f.Field("_head", &AwardObjectManager::_head);
  f.Field("_groundLayer", &AwardObjectManager::_groundLayer);
});

namespace {
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;
using platform::Vector3;
using Views::Popups::AwardPopup;

constexpr float kFirstRayLength = 2.0f;
constexpr float kOffsetRange = 0.6f;
constexpr float kPulseScale = 1.3f;

// Static members outlive the scene's components, so they are put back to their starting values by
// a reset callback, registered once during static initialisation.
const bool kStaticsReset = [] {
  platform::Scene::RegisterReset([] {
    AwardObjectManager::IsSpawnAbility = true;
    AwardObjectManager::SpawnedObjects.clear();
  });
  return true;
}();
}  // namespace

void AwardObjectManager::Start() {
  // The callback may run after this component is gone, so it holds a Ref and checks it instead of
  // capturing this.
  platform::Ref<AwardObjectManager> self(this);
  ::Game::Scripts::Controllers::GameController::DoAfterInitialized([self] {
    AwardObjectManager* m = self.Get();
    if (!m) return;
    m->_awardSpawnTime = GameConfig::Instance().AwardSpawnTimerSecond.Value;
    m->_timer = m->_awardSpawnTime;
    m->_basket = platform::Scene::Find("basket");
    m->_awardObjects = {m->_infiniteCapacity, m->_wideKnives, m->_sellQuality};
    // Emptied first so that running the callback again cannot list a kind twice. If WideKnives is
    // already collected, the loop below leaves InfiniteCapacity and SellQuality.
    m->awardObjects.clear();
    const auto& collected = PlayerData::CollectedAwards();
    for (const auto& award : m->_awardObjects)
      if (award && !collected.Contains(award->GetObjectType())) m->awardObjects.push_back(award);
  });
}

void AwardObjectManager::OnEnable() {
  platform::Ref<AwardObjectManager> self(this);
  // The event's value is ignored, so the head pulses both when better selling starts and when it
  // falls back to 1.
  auto pulseHead = [self](float) {
    if (auto* m = self.Get()) m->ScaleDo(m->_head.Get());
  };
  _subscriptions.Add(AwardPopup::DestroyAward, [self] {
    if (auto* m = self.Get()) m->ExitAward();
  });
  _subscriptions.Add(::Game::Scripts::Behaviours::LevelBehaviour::Completed, [](bool, int32_t) { ClearAwards(); });
  _subscriptions.Add(AwardPopup::InfinityAward, [self] {
    if (auto* m = self.Get()) m->ScaleDo(m->_basket.Get());
  });
  _subscriptions.Add(AwardPopup::SellQuality, pulseHead);
  _subscriptions.Add(Views::Elements::RewardedPowerUpButtonElement::SellQualityIncreased, pulseHead);
  _subscriptions.Add(Behaviours::BaseCheckerBehaviour::SellQualityIncreased, pulseHead);
  _subscriptions.Add(Behaviours::QueenAntBehaviour::CellCountForAward, [self] {
    if (auto* m = self.Get()) m->CellCounter();
  });
}

// Pairs with OnEnable; without it each re-enable would add a second set of handlers and every
// event would be handled twice.
void AwardObjectManager::OnDisable() { _subscriptions.Clear(); }

bool AwardObjectManager::InBattle() const {
  auto* battle = _playerBattleBehaviour.Get();
  return battle && battle->IsInBattle;
}

void AwardObjectManager::Update() {
  // Tested before the window check, so the key works without a harvest; CreateAwardObject still
  // refuses during a battle.
  if (platform::Input::GetKeyDown(platform::KeyCode::B)) CreateAwardObject();
  // A battle freezes both the window and the spawn timer; they go on from the same values
  // afterwards.
  if (!_cellCount || InBattle()) return;
  const float dt = platform::Time::deltaTime();
  if (_miniTime > 0) {
    _miniTime -= dt;
    Countdown(dt);
  } else {
    _cellCount = false;
  }
}

void AwardObjectManager::Countdown(float dt) {
  if (_timer >= 0) {
    _timer -= dt;
    return;
  }
  // Restarted before the base check, so a countdown that ends while IsOutBase is false gives no
  // drop and begins again in full.
  _timer = _awardSpawnTime;
  if (IsOutBase) CreateAwardObject();
}

void AwardObjectManager::CellCounter() {
  _cellCount = true;
  _miniTime = _defaultMiniTime;
}

platform::Ref<AwardObjectManager::AwardObjectBehaviour> AwardObjectManager::ChooseTemplate() {
  if (!awardObjects.empty()) {
    const int32_t i = _random.Range(0, static_cast<int32_t>(awardObjects.size()));
    // Copied out before the erase, which shifts the later entries and would leave a reference
    // pointing at another one.
    platform::Ref<AwardObjectBehaviour> chosen = awardObjects[static_cast<size_t>(i)];
    awardObjects.erase(awardObjects.begin() + i);
    return chosen;
  }
  // Any kind but the previous one (any at all when no other kind is there).
  std::vector<platform::Ref<AwardObjectBehaviour>> others;
  for (const auto& award : _awardObjects)
    if (award && award->GetObjectType() != _typeOfPrev) others.push_back(award);
  // When the previous kind was WideKnives, others holds the two remaining kinds and the draw is 0
  // or 1. The fallback list may contain empty references, which CreateAwardObject checks for.
  const auto& from = others.empty() ? _awardObjects : others;
  if (from.empty()) return {};
  return from[static_cast<size_t>(_random.Range(0, static_cast<int32_t>(from.size())))];
}

void AwardObjectManager::CreateAwardObject() {
  if (InBattle()) return;
  platform::Ref<AwardObjectBehaviour> chosen = ChooseTemplate();
  AwardObjectBehaviour* award = chosen.Get();
  if (!award) return;
  _typeOfPrev = award->GetObjectType();

  // The copy is parented two levels up, so it does not move along with the manager or its direct
  // parent.
  platform::Transform* parent = transform().parent() ? transform().parent()->parent() : nullptr;
  platform::GameObject* copy =
      platform::Scene::Instantiate(award->gameObject(), transform().position(), platform::Quaternion::identity(), parent);
  if (!copy) return;
  _awardObject = copy->GetComponent<AwardObjectBehaviour>();
  const Vector3 landing = FindLandingPoint() + award->Ofset;
  platform::TweenJump(copy->transform(), landing, 0.2f, 2, 1.0f);
}

// Tries random offsets of up to 0.6 on x and z until a short downward ray hits, then drops that
// point to the ground layer if there is ground below it.
Vector3 AwardObjectManager::FindLandingPoint() {
  const Vector3 from = transform().position();
  const float dt = platform::Time::deltaTime();
  float searched = 0;
  platform::RaycastHit hit;
  for (_lastLandingAttempts = 1; _lastLandingAttempts <= MaxLandingAttempts; ++_lastLandingAttempts) {
    const Vector3 origin =
        from + Vector3(_random.Range(-kOffsetRange, kOffsetRange), 0, _random.Range(-kOffsetRange, kOffsetRange));
    if (platform::Physics::Raycast(origin, Vector3::down(), hit, kFirstRayLength, _layerMask)) {
      // Saved because the second ray writes into the same hit.
      const Vector3 first = hit.point;
      if (platform::Physics::Raycast(first, Vector3::down(), hit, platform::Physics::Infinity, _groundLayer))
        return hit.point;
      return first;
    }
    // A missed ray tries again with a new offset.
    searched += dt;
    // The whole search runs within one frame, so dt is constant and merely limits the number of
    // tries: a 0.5 s frame stops after 3, while a very short frame runs into MaxLandingAttempts.
    if (searched >= LandingSearchSeconds) break;
  }
  // A loop that runs out leaves the counter at 91, one past the last attempt made.
  _lastLandingAttempts = std::min(_lastLandingAttempts, MaxLandingAttempts);
  // Nothing was found near the manager: land straight below it.
  if (platform::Physics::Raycast(from, Vector3::down(), hit, platform::Physics::Infinity, _groundLayer))
    return hit.point;
  return from;
}

void AwardObjectManager::ExitAward() {
  if (auto* award = _destroyAward.Get()) platform::Scene::Destroy(award);
  // Emptied so that a repeated DestroyAward event finds nothing to destroy.
  _destroyAward = {};
}

void AwardObjectManager::ClearAwards() {
  // Destroying an award takes it out of the set, so the set is walked over a copy.
  const auto alive = SpawnedObjects;
  SpawnedObjects.clear();
  for (const auto& award : alive)
    if (auto* object = award.Get()) platform::Scene::Destroy(object);
}

void AwardObjectManager::OnTriggerEnter(platform::Collider& other) {
  auto* award = other.gameObject().GetComponent<AwardObjectBehaviour>();
  if (!award) return;
  // Set before Collected, which can open the popup that works on this award.
  AwardPopup::CurrentAwardObject = award;
  _objectType = award;
  award->Collected();
  // OnTriggerExit leaves this reference alone, so the award can still be removed after the queen
  // has stepped away from it.
  _destroyAward = &award->gameObject();
}

void AwardObjectManager::OnTriggerExit(platform::Collider& other) {
  if (auto* award = other.gameObject().GetComponent<AwardObjectBehaviour>()) {
    award->Close();
    _objectType = {};
  }
  if (other.gameObject().layer() == platform::LayerMask::NameToLayer("Ground")) IsOutBase = false;
}

// Every pulse starts from the remembered rest scale, so overlapping pulses do not build up: a
// pulse interrupted at 1.2 restarts from 1 and peaks at 1.3, not at 1.56.
void AwardObjectManager::ScaleDo(platform::GameObject* object) {
  if (!object) return;
  platform::Ref<platform::GameObject> ref(object);
  auto rest = std::find_if(_restScales.begin(), _restScales.end(), [&](const auto& e) { return e.first == ref; });
  if (rest == _restScales.end()) {
    _restScales.emplace_back(ref, object->transform().localScale());
    rest = std::prev(_restScales.end());
  }
  const Vector3 scale = rest->second;
  platform::Transform& t = object->transform();
  platform::Tweens::Kill(t);
  t.SetLocalScale(scale);
  // The sequence is tied to the transform so that the Kill call above can find it on the next
  // pulse.
  platform::Tweens::NewSequence()
      .Append(platform::TweenScale(t, scale * kPulseScale, 0.5f))
      .Append(platform::TweenScale(t, scale, 0.3f))
      .SetTarget(t);
}

}  // namespace CpiTemplate::Game::Scripts::Controllers
