/*
 * Maps the strength level to a visible weapon and hands that weapon to the knives and durability
 * components. Start applies the current level, and a subscription held while the component is
 * enabled applies later changes. Both go through ChangeWeaponByUpgrade, which hides everything
 * before showing one choice, so looks from two levels do not mix.
 */
#include "ants/queen/QueenAntWeaponController.h"

#include <algorithm>

#include "ants/queen/QueenAntKnivesBehaviour.h"
#include "ants/queen/QueenAntWeaponDurabilityBehaviour.h"
#include "ants/queen/WeaponBehaviour.h"
#include "framework/numbers/PercentHelper.h"
#include "game/state/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Registry.h"
#include "world/truck/HarvesterTruckController.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

using ::Game::Scripts::Models::PlayerData;
using Controllers::HarvesterTruckController;

// The knives and durability references are not listed, because Start finds them on the same
// object.
COLONY_COMPONENT(QueenAntWeaponController, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_oneRopeWeapon", &QueenAntWeaponController::_oneRopeWeapon);
  f.Field("_twoRopeWeapon", &QueenAntWeaponController::_twoRopeWeapon);
  f.Field("_harvesterTruckController", &QueenAntWeaponController::_harvesterTruckController);
  f.Field("_queenCollider", &QueenAntWeaponController::_queenCollider);
  f.Field("DefaultColliderSizeX", &QueenAntWeaponController::DefaultColliderSizeX);
  f.Field("DoubleKnifeColliderSizeX", &QueenAntWeaponController::DoubleKnifeColliderSizeX);
  f.Field("HarvesterTruckColliderMinSizeX", &QueenAntWeaponController::HarvesterTruckColliderMinSizeX);
  f.Field("HarvesterTruckColliderMaxSizeX", &QueenAntWeaponController::HarvesterTruckColliderMaxSizeX);
});

namespace {
// The strength levels of the two rope weapons: one-rope below this, two-rope up to the truck.
constexpr int32_t kTwoRopeLevel = 5;
// The last rope level shows 9 - 5 = 4 extra blades on the two-rope weapon; level 10 is the first
// to bring the truck.
constexpr int32_t kLastRopeLevel = 9;
}  // namespace

// The sibling components must be found first, since ChangeWeaponByUpgrade passes the chosen weapon
// to them and skips one that is null.
void QueenAntWeaponController::Start() {
  _queenAntKnivesBehaviour = GetComponent<QueenAntKnivesBehaviour>();
  _queenAntWeaponDurabilityBehaviour = GetComponent<QueenAntWeaponDurabilityBehaviour>();
  const int32_t level = PlayerData::QueenStrengthUpgrade();
  ChangeWeaponByUpgrade(level);
  // The test keys step a counter of their own, which begins at the player's level.
  _testUpgrade = level;
}

// Paired with OnDisable, which clears the subscription, so enabling the component again does not
// leave two handlers.
void QueenAntWeaponController::OnEnable() {
  platform::Ref<QueenAntWeaponController> self(this);
  _subscriptions.Add(PlayerData::Stats()["QueenStrengthUpgrade"].Changed, [self] {
    platform::Log::Info("Value Changed");
    if (auto* w = self.Get()) w->ChangeWeaponByUpgrade(PlayerData::QueenStrengthUpgrade());
  });
}

void QueenAntWeaponController::OnDisable() { _subscriptions.Clear(); }

void QueenAntWeaponController::Update() {
  // Developer keys (they read false outside developer mode).
  if (platform::Input::GetKeyDown(platform::KeyCode::H)) ShowHarvesterTruck();
  if (platform::Input::GetKeyDown(platform::KeyCode::K)) ChangeWeaponByUpgrade(_testUpgrade++);
  if (platform::Input::GetKeyDown(platform::KeyCode::L)) ChangeWeaponByUpgrade(_testUpgrade--);
}

// Extra blades count from the start of each weapon's range: level 3 shows the one-rope weapon with
// 3, level 5 the two-rope weapon with none, level 7 the same one with 2. The truck branch returns
// early, so the knives and durability components are not given a weapon there.
void QueenAntWeaponController::ChangeWeaponByUpgrade(int32_t level) {
  if (level > kLastRopeLevel) {
    ShowHarvesterTruck();
    return;
  }
  HideAll();
  WeaponBehaviour* weapon = level < kTwoRopeLevel ? _oneRopeWeapon.Get() : _twoRopeWeapon.Get();
  if (!weapon) return;
  const int32_t extra = level < kTwoRopeLevel ? level : level - kTwoRopeLevel;
  // The clamp covers a negative level, which the L key can reach, and a model with fewer extra
  // blades than the level asks for.
  const int32_t shown = std::clamp(extra, 0, static_cast<int32_t>(weapon->OtherKnives.size()));
  for (int32_t i = 0; i < shown; ++i)
    if (platform::GameObject* knife = weapon->OtherKnives[static_cast<size_t>(i)].Get()) knife->SetActive(true);
  weapon->gameObject().SetActive(true);
  if (auto* knives = _queenAntKnivesBehaviour.Get()) knives->ChangeKnife(*weapon);
  if (auto* durability = _queenAntWeaponDurabilityBehaviour.Get()) durability->ChangeWeapon(*weapon);
}

// Show has to come after HideAll, which hides the truck along with the rope weapons.
void QueenAntWeaponController::ShowHarvesterTruck() {
  platform::Log::Info("Using HarvesterTruck");
  HideAll();
  _isHarvester = true;
  if (auto* truck = _harvesterTruckController.Get()) truck->Show();
}

// The extra blades are switched off one by one as well as their weapon. Otherwise going from level
// 4 to level 2 would still show four of them once the weapon is active again.
void QueenAntWeaponController::HideAll() {
  for (WeaponBehaviour* weapon : {_oneRopeWeapon.Get(), _twoRopeWeapon.Get()}) {
    if (!weapon) continue;
    for (const auto& k : weapon->OtherKnives)
      if (platform::GameObject* knife = k.Get()) knife->SetActive(false);
    weapon->gameObject().SetActive(false);
  }
  if (auto* truck = _harvesterTruckController.Get()) truck->Hide();
}

// Only the truck type reads the level; the other two use fixed widths. The whole size is written
// back with its y and z unchanged.
void QueenAntWeaponController::ChangeColliderSize(ChangeColliderSizeType type, float level) {
  platform::BoxCollider* body = _queenCollider.Get();
  if (!body) return;
  float x = DefaultColliderSizeX;
  if (type == ChangeColliderSizeType::HarvesterTruck)
    x = Helpers::PercentHelper::GetValueFromPercent(
        Helpers::PercentHelper::GetPercent(level, 0, HarvesterTruckController::kMaxUpgradeLevel),
        HarvesterTruckColliderMinSizeX, HarvesterTruckColliderMaxSizeX);
  else if (type == ChangeColliderSizeType::DoubleKnife)
    x = DoubleKnifeColliderSizeX;
  const platform::Vector3 size = body->size;
  body->size = platform::Vector3{x, size.y, size.z};
}

// The reward is passed to the truck alone and has no effect here when no truck is set.
void QueenAntWeaponController::OnWiderKnivesRewardTaken(int32_t bladeEnlarge) {
  if (auto* truck = _harvesterTruckController.Get()) truck->OnWiderKnivesRewardTaken(bladeEnlarge);
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
