/*
 * Shows the truck and turns four stored upgrade levels into its look. Show applies all levels,
 * seats the helper ant and swaps the ordinary objects for those of the truck; Hide reverses the
 * swap but leaves spikes, sizes and speed as they are. While enabled, the component listens to the
 * four stats and reapplies just the look whose level changed. Update reads only the speed already
 * worked out, so a speed upgrade takes effect at the next frame.
 */
#include "world/truck/HarvesterTruckController.h"

#include <algorithm>

#include "ants/helper/HelperAntBehaviour.h"
#include "framework/numbers/PercentHelper.h"
#include "game/state/PlayerData.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(HarvesterData, "CpiTemplate.Game.Scripts.Behaviours",
                 [](auto& f) { f.Field("SpikesList", &HarvesterData::SpikesList); });

// A Fisher-Yates shuffle: position i swaps with a random one from 0 to i, so Range has to leave
// out its upper bound. The size is made signed before the subtraction, so an empty list starts at
// -1 and the loop never runs. Shuffle before spikes are shown: those already on stay on, and the
// first n of a new order would be added to them.
void HarvesterData::SetRandom() {
  auto& random = platform::Random::Shared();
  for (int32_t i = static_cast<int32_t>(SpikesList.size()) - 1; i > 0; --i)
    std::swap(SpikesList[static_cast<size_t>(i)], SpikesList[static_cast<size_t>(random.Range(0, i + 1))]);
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours

namespace CpiTemplate::Game::Scripts::Controllers {

using ::Game::Scripts::Models::PlayerData;
using Behaviours::HarvesterData;
using Helpers::PercentHelper;

COLONY_COMPONENT(HarvesterTruckController, "CpiTemplate.Game.Scripts.Controllers", [](auto& f) {
  f.Field("_ant", &HarvesterTruckController::_ant);
  f.Field("_truckBackObjects", &HarvesterTruckController::_truckBackObjects);
  f.Field("_helperAntBehaviour", &HarvesterTruckController::_helperAntBehaviour);
  f.Field("_helperAntsTransform", &HarvesterTruckController::_helperAntsTransform);
  f.Field("_helperAntDefaultParent", &HarvesterTruckController::_helperAntDefaultParent);
  f.Field("_harvesterDatas1", &HarvesterTruckController::_harvesterDatas1);
  f.Field("_harvesterDatas2", &HarvesterTruckController::_harvesterDatas2);
  f.Field("_rotateTransform", &HarvesterTruckController::_rotateTransform);
  f.Field("_rotateDirection", &HarvesterTruckController::_rotateDirection);
  f.Field("_minRotationSpeed", &HarvesterTruckController::_minRotationSpeed);
  f.Field("_maxRotationSpeed", &HarvesterTruckController::_maxRotationSpeed);
  f.Field("_scaleTransform", &HarvesterTruckController::_scaleTransform);
  f.Field("_minSize", &HarvesterTruckController::_minSize);
  f.Field("_maxSize", &HarvesterTruckController::_maxSize);
  f.Field("_minSpikeSize", &HarvesterTruckController::_minSpikeSize);
  f.Field("_maxSpikeSize", &HarvesterTruckController::_maxSpikeSize);
  f.Field("_hiddenObjectsForTruck", &HarvesterTruckController::_hiddenObjectsForTruck);
  f.Field("_spikeParticle", &HarvesterTruckController::_spikeParticle);
  f.Field("_harvesterParticle", &HarvesterTruckController::_harvesterParticle);
  f.Field("_rotationSpeed", &HarvesterTruckController::_rotationSpeed);
});

namespace {

void SetAllActive(const std::vector<platform::Ref<platform::GameObject>>& objects, bool active) {
  for (const auto& o : objects)
    if (platform::GameObject* object = o.Get()) object->SetActive(active);
}

}  // namespace

// With the default speeds 5 and 100, level 10 lies a quarter of the way to 40 and gives 5 + 95 *
// 0.25 = 28.75.
float HarvesterTruckController::MapLevel(float level, float min, float max) {
  return PercentHelper::GetValueFromPercent(PercentHelper::GetPercent(level, 0, kMaxUpgradeLevel), min, max);
}

// The callbacks receive no level, so the handlers read the current one from PlayerData. They hold
// a Ref instead of the bare pointer and do nothing once the controller is gone.
void HarvesterTruckController::OnEnable() {
  auto& stats = PlayerData::Stats();
  platform::Ref<HarvesterTruckController> self(this);
  _subscriptions.Add(stats["SpikeAmount"].Changed, [self] {
    if (auto* t = self.Get()) t->IncreaseSpikeAmount();
  });
  _subscriptions.Add(stats["SpikeSize"].Changed, [self] {
    if (auto* t = self.Get()) t->IncreaseSpikeSize();
  });
  _subscriptions.Add(stats["BladeRotationSpeed"].Changed, [self] {
    if (auto* t = self.Get()) t->IncreaseRotationSpeed();
  });
  _subscriptions.Add(stats["BladeEnlarge"].Changed, [self] {
    if (auto* t = self.Get()) t->EnlargeBlade(PlayerData::BladeEnlarge());
  });
}

// Changes made from here until the next OnEnable are not heard; Initialize, called by Show,
// catches up with them.
void HarvesterTruckController::OnDisable() { _subscriptions.Clear(); }

void HarvesterTruckController::Update() {
  // Multiplying by the frame time keeps the turn per second the same at any frame rate. The length
  // of _rotateDirection scales the speed too.
  if (platform::Transform* drum = _rotateTransform.Get())
    drum->Rotate(_rotateDirection * (_rotationSpeed * platform::Time::deltaTime()));
}

void HarvesterTruckController::Initialize() {
  IncreaseSpikeAmount();
  IncreaseSpikeSize();
  IncreaseRotationSpeed();
  EnlargeBlade(PlayerData::BladeEnlarge());
}

void HarvesterTruckController::Show() {
  // Levels may have changed while the truck was hidden, so all four looks are brought up to date
  // before it appears.
  Initialize();
  if (auto* helper = _helperAntBehaviour.Get()) {
    platform::Transform& t = helper->transform();
    // With false the old world pose is not kept; the zero position and identity rotation then seat
    // the ant exactly on its mount.
    t.SetParent(_helperAntsTransform.Get(), false);
    t.SetLocalPosition(platform::Vector3::zero());
    t.SetLocalRotation(platform::Quaternion::identity());
    helper->CanMove = false;
  }
  if (platform::GameObject* ant = _ant.Get()) ant->SetActive(false);
  gameObject().SetActive(true);
  SetAllActive(_truckBackObjects, true);
  SetAllActive(_hiddenObjectsForTruck, false);
  // The effect plays once in the life of this component: Hide does not reset the flag, so a second
  // Show goes without it.
  if (!_particleShown) {
    _particleShown = true;
    if (auto* particle = _harvesterParticle.Get()) particle->Play();
  }
}

void HarvesterTruckController::Hide() {
  if (auto* helper = _helperAntBehaviour.Get()) {
    // Here true keeps the world pose, so the ant gets off where the truck carried it instead of
    // jumping along with the change of parent.
    helper->transform().SetParent(_helperAntDefaultParent.Get(), true);
    helper->CanMove = true;
  }
  if (platform::GameObject* ant = _ant.Get()) ant->SetActive(true);
  gameObject().SetActive(false);
  SetAllActive(_truckBackObjects, false);
  SetAllActive(_hiddenObjectsForTruck, true);
}

void HarvesterTruckController::IncreaseSpikeAmount() {
  if (auto* particle = _spikeParticle.Get()) particle->Play();
  int32_t n = PlayerData::SpikeAmount();
  // Spikes only appear: a lower level never hides what was shown.
  auto showFirst = [](const HarvesterData& row, int32_t count) {
    const int32_t shown = std::min(count, static_cast<int32_t>(row.SpikesList.size()));
    for (int32_t i = 0; i < shown; ++i)
      if (platform::GameObject* spike = row.SpikesList[static_cast<size_t>(i)].Get()) spike->SetActive(true);
  };
  // Below 20 the rows of the first set show their first n spikes: level 7 gives seven in each row,
  // and the second set is not touched.
  if (n < 20) {
    for (const auto& r : _harvesterDatas1)
      if (const HarvesterData* row = r.Get()) showFirst(*row, n);
    return;
  }
  // From level 20 the first set is shown whole. This is repeated on each call because a stored
  // level can be 20 or more without the lower ones having been applied to these objects.
  for (const auto& r : _harvesterDatas1)
    if (const HarvesterData* row = r.Get()) showFirst(*row, static_cast<int32_t>(row->SpikesList.size()));
  // The top level shows as many spikes as the first row holds, not just 20. With 24 spikes n
  // becomes 44, and n - 20 below gives 24; level 39 gives 19. Shorter rows are held to their own
  // length by the min in showFirst.
  if (n == 40 && !_harvesterDatas2.empty())
    if (const HarvesterData* first = _harvesterDatas2.front().Get())
      n = static_cast<int32_t>(first->SpikesList.size()) + 20;
  for (const auto& r : _harvesterDatas2)
    if (HarvesterData* row = r.Get()) {
      // At exactly 20 the row objects are switched on while no spike is added yet, since n - 20 is
      // 0.
      row->Show();
      showFirst(*row, n - 20);
    }
}

void HarvesterTruckController::IncreaseSpikeSize() {
  const float s = MapLevel(static_cast<float>(PlayerData::SpikeSize()), _minSpikeSize, _maxSpikeSize);
  // Spikes still hidden are scaled as well, so one that appears later already has the right
  // height.
  for (const auto* set : {&_harvesterDatas1, &_harvesterDatas2})
    for (const auto& r : *set)
      if (const HarvesterData* row = r.Get())
        for (const auto& o : row->SpikesList)
          if (platform::GameObject* spike = o.Get()) {
            platform::Transform& t = spike->transform();
            const platform::Vector3 scale = t.localScale();
            t.SetLocalScale({scale.x, s, scale.z});
          }
}

void HarvesterTruckController::IncreaseRotationSpeed() {
  _rotationSpeed = MapLevel(static_cast<float>(PlayerData::BladeRotationSpeed()), _minRotationSpeed, _maxRotationSpeed);
}

// The level is an argument because OnWiderKnivesRewardTaken passes its own, while the other three
// looks read PlayerData. Level 20 with the default sizes gives 1.15 + 0.65 * 0.5 = 1.475. The x
// and y scales are set to 1, whatever they were before.
void HarvesterTruckController::EnlargeBlade(int32_t bladeEnlarge) {
  if (platform::Transform* blade = _scaleTransform.Get())
    blade->SetLocalScale({1, 1, MapLevel(static_cast<float>(bladeEnlarge), _minSize, _maxSize)});
}

}  // namespace CpiTemplate::Game::Scripts::Controllers
