/*
 * Draws the upgrade popup's tabs, its upgrade rows and the blade page. A row is identified by its
 * ant and upgrade type and stores no level: it asks the upgrade controller each time, FrameFor
 * turns the level into a tier and a fill, and SetFrame draws them. RefreshButtons chooses between
 * the maximum notice, the paid button and the video button. Both kinds of press end in the upgrade
 * controller, and the row redraws on the UpgradeDone event. While the icon animates, _animating
 * makes the row ignore presses.
 */
#include "screens/elements/UpgradeItemElement.h"

#include <string>

#include "framework/connectivity/InternetConnectionController.h"
#include "framework/device/ZorVibrationController.h"
#include "framework/navigation/Nav.h"
#include "framework/numbers/KiloFormatter.h"
#include "game/config/GameConfig.h"
#include "game/economy/AssetController.h"
#include "game/economy/UpgradeController.h"
#include "game/state/PlayerData.h"
#include "game/state/PlayerStats.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UiEvent.h"
#include "screens/elements/ButtonPunch.h"
#include "screens/tutorials/TutorialController.h"

namespace CpiTemplate::Game::Scripts::Views::Elements::UpgradePopup {

COLONY_COMPONENT(TabElement, "CpiTemplate.Game.Scripts.Views.Elements.UpgradePopup", [](auto& f) {
  f.Field("_text", &TabElement::_text);
  f.Field("_selectedTextColor", &TabElement::_selectedTextColor);
  f.Field("TabType", &TabElement::TabType);
  f.Field("_unSelectedTextColor", &TabElement::_unSelectedTextColor);
});
COLONY_COMPONENT(UpgradeItemElement, "CpiTemplate.Game.Scripts.Views.Elements.UpgradePopup", [](auto& f) {
  f.Field("_iconParent", &UpgradeItemElement::_iconParent);
  f.Field("_elementFrame", &UpgradeItemElement::_elementFrame);
  f.Field("_levelText", &UpgradeItemElement::_levelText);
  f.Field("_fillImage", &UpgradeItemElement::_fillImage);
  f.Field("_deActiveBg", &UpgradeItemElement::_deActiveBg);
  f.Field("_activeBg", &UpgradeItemElement::_activeBg);
  f.Field("_priceText", &UpgradeItemElement::_priceText);
  f.Field("_maxContainer", &UpgradeItemElement::_maxContainer);
  f.Field("_adsContainer", &UpgradeItemElement::_adsContainer);
  f.Field("_rewardedButton", &UpgradeItemElement::_rewardedButton);
  f.Field("_upgradeText", &UpgradeItemElement::_upgradeText);
  f.Field("_activeRewardedBg", &UpgradeItemElement::_activeRewardedBg);
  f.Field("_upgradeRewardedText", &UpgradeItemElement::_upgradeRewardedText);
  f.Field("_antType", &UpgradeItemElement::_antType);
  f.Field("_upgradeType", &UpgradeItemElement::_upgradeType);
});
COLONY_COMPONENT(BladePageElement, "CpiTemplate.Game.Scripts.Views.Elements", [](auto& f) {
  f.Field("_lockedBladeContent", &BladePageElement::_lockedBladeContent);
  f.Field("_unlockedBladeContent", &BladePageElement::_unlockedBladeContent);
});

namespace {
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;
using Controllers::UpgradeController;

const bool kButtonsRegistered =
    platform::ui::UiMethods::Register<UpgradeItemElement>(
        "UpgradeItemElement.OnUpgradeButtonClicked", [](UpgradeItemElement& e, int32_t) { e.OnUpgradeButtonClicked(); }) &&
    platform::ui::UiMethods::Register<UpgradeItemElement>(
        "UpgradeItemElement.OnUpgradeRewardedButtonClick",
        [](UpgradeItemElement& e, int32_t) { e.OnUpgradeRewardedButtonClick(); }) &&
    platform::ui::UiMethods::Register<TabElement>("TabElement.OnClicked", [](TabElement& e, int32_t) { e.OnClicked(); });

// An unassigned reference is skipped, so a row may lack some of its parts.
void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}
void Punch(const platform::Ref<platform::GameObject>& object) {
  if (auto* o = object.Get()) PunchButton(o->transform());
}
}  // namespace

// Tabs.

void TabElement::OnClicked() {
  // Colours only this tab. Nothing here resets the tab selected before, so a listener of Clicked
  // has to do that.
  ToggleColor(true);
  Clicked.Raise(this);
}

void TabElement::ToggleColor(bool enable) {
  // The image sits on the tab's own object, so it is hidden through its alpha; deactivating the
  // object would take the whole tab away.
  if (auto* image = gameObject().GetComponent<platform::ui::Image>()) image->color.a = enable ? 1.0f : 0.0f;
  if (auto* text = _text.Get()) text->color = enable ? _selectedTextColor : _unSelectedTextColor;
}

// Rows.

UpgradeItemElement::Frame UpgradeItemElement::FrameFor(int32_t level) {
  const GameConfig& c = GameConfig::Instance();
  // The fill is a share of ten levels, which fits tier limits that lie ten apart. With limits of
  // 10 and 20, level 13 gives tier 2 and a fill of 0.3.
  const float span = 10.0f;
  if (level < c.Level1MaxValue) return {1, static_cast<float>(level) / span};
  if (level < c.Level2MaxValue) return {2, static_cast<float>(level - c.Level1MaxValue) / span};
  if (level < c.Level3MaxValue) return {3, static_cast<float>(level - c.Level2MaxValue) / span};
  // The last limit is inclusive, unlike the others, so the top level still has a frame. With
  // limits of 30 and 40, level 40 gives tier 4 and a full bar.
  if (level <= c.Level4MaxValue) return {4, static_cast<float>(level - c.Level3MaxValue) / span};
  // Tier 0 means no frame: SetFrame then keeps the current sprite and leaves the tier label alone.
  return {0, 0};
}

int32_t UpgradeItemElement::Level() const {
  auto* upgrades = UpgradeController::Instance();
  return upgrades ? upgrades->GetUpgradeLevel(_antType, _upgradeType) : 0;
}

bool UpgradeItemElement::AtMaximum() const {
  const int32_t level = Level();
  const bool strength = _antType == UpgradeAntType::Queen && _upgradeType == UpgradeType::Strength;
  // The queen's strength ends at level 10, whatever the configured limits are; the other rows end
  // at the fourth limit.
  return level >= GameConfig::Instance().Level4MaxValue || (strength && level > 9);
}

// Subscriptions last from enabling to disabling, so a row opened repeatedly never reacts twice to
// one event.
void UpgradeItemElement::OnEnable() {
  subscriptions_.Add(UpgradeController::UpgradeDone,
                     [this](UpgradeAntType ant, UpgradeType type, bool animate) { OnUpgradeDone(ant, type, animate); });
  subscriptions_.Add(ZorbitUtils::InternetConnectionController::StatusChanged,
                     [this](bool status) { OnInternetStatusChanged(status); });
  subscriptions_.Add(PlayerData::CurrencyAmountChanged, [this] { OnCurrencyAmountChanged(); });
  // Called with the row's own types, so it passes the filter and draws price and frame without
  // animation. It also vibrates, if that is switched on, and saves changed stats.
  OnUpgradeDone(_antType, _upgradeType, false);
  RefreshButtons();
  SetFrame(false);
}

// The video subscription is not part of this set and lasts until OnDestroy, so a result that
// arrives while the row is disabled is still handled.
void UpgradeItemElement::OnDisable() { subscriptions_.Clear(); }

void UpgradeItemElement::OnDestroy() {
  if (auto* button = _rewardedButton.Get()) button->AdResulted.Unsubscribe(adResultedToken_);
  adResultedToken_ = {};
}

void UpgradeItemElement::Initialize() {
  RefreshButtons();
  SetFrame(false);
}

void UpgradeItemElement::ShowPrice() {
  auto* upgrades = UpgradeController::Instance();
  // Without a controller the old price text stays.
  if (!upgrades) return;
  if (auto* text = _priceText.Get())
    text->text = ::Game::Scripts::Helpers::Extensions::KiloFormatter::KiloFormat(
        upgrades->GetRequiredPriceForUpgrade(_antType, _upgradeType));
}

void UpgradeItemElement::OnUpgradeDone(UpgradeAntType ant, UpgradeType type, bool animate) {
  // The event reaches every enabled row, so each one picks out its own upgrade. The buttons are
  // not refreshed here; the press handlers and the currency event do that.
  if (ant != _antType || type != _upgradeType) return;
  ShowPrice();
  SetFrame(animate);
  if (PlayerData::Vibration()) ZorbitVibration::ZorVibrationController::Vibrate(ZorbitVibration::Models::VibrationIntensity::Soft);
  Plugins::TolvStats::PlayerStats::SaveDirtyStats();
}

// Asks for animation, but SetFrame animates only when the sprite changes, so a mere connection
// change normally just redraws the row.
void UpgradeItemElement::OnInternetStatusChanged(bool) { OnUpgradeDone(_antType, _upgradeType, true); }

void UpgradeItemElement::OnCurrencyAmountChanged() {
  ShowPrice();
  RefreshButtons();
}

void UpgradeItemElement::RefreshButtons() {
  // Tested first because a finished row needs no price and must offer neither button.
  if (AtMaximum()) {
    SetShown(_activeBg, false);
    SetShown(_adsContainer, false);
    SetShown(_maxContainer, true);
    return;
  }
  auto* upgrades = UpgradeController::Instance();
  const int32_t price = upgrades ? upgrades->GetRequiredPriceForUpgrade(_antType, _upgradeType) : 0;
  // The exact price is enough, and exactly one of the paid and video containers is shown. Without
  // a controller the price counts as 0.
  const bool affordable = PlayerData::CurrencyAmount() >= price;
  SetShown(_adsContainer, !affordable);
  SetShown(_activeBg, affordable);
  SetShown(_deActiveBg, false);
}

void UpgradeItemElement::SetFrame(bool animate) {
  const int32_t level = Level();
  const Frame frame = FrameFor(level);
  // Finished queen strength is drawn apart from the tiers: the tier 4 sprite, a full bar and the
  // label "2".
  const bool strengthMax = _antType == UpgradeAntType::Queen && _upgradeType == UpgradeType::Strength && level > 9;
  // Stays empty without an asset controller or a tier, and an empty value leaves the frame's
  // sprite as it is.
  std::optional<std::string> sprite;
  if (auto* assets = Controllers::AssetController::Instance(); assets && frame.tier > 0)
    sprite = assets->GetFrameSprite(strengthMax ? 4 : frame.tier);
  if (frame.tier > 0 && !strengthMax)
    if (auto* text = _levelText.Get()) text->text = std::to_string(frame.tier);
  const float fill = strengthMax ? 1.0f : frame.fill;
  platform::ui::Image* image = _elementFrame.Get();
  // Compared before the new sprite is assigned at the end; assigning it earlier would make the two
  // equal and no tier change would animate.
  const bool changes = sprite && image && image->sprite != *sprite;
  if (animate && changes && _iconParent) {
    _animating = true;
    // The bar stays full during the icon's half second and takes its real value afterwards. With a
    // first limit of 10, going from level 9 to 10 shows a full bar that then drops to 0.
    if (auto* f = _fillImage.Get()) f->fillAmount = 1;
    platform::Transform& icon = _iconParent->transform();
    icon.SetLocalScale(platform::Vector3::one() * 2.0f);
    auto self = platform::Ref<UpgradeItemElement>(this);
    platform::TweenScale(icon, 1.0f, 0.5f).OnComplete([self, fill] {
      // The row may be destroyed during the tween, so the callback goes through a Ref.
      if (!self) return;
      if (auto* f = self->_fillImage.Get()) f->fillAmount = fill;
      self->_animating = false;
    });
  } else if (auto* f = _fillImage.Get()) {
    f->fillAmount = fill;
  }
  if (strengthMax)
    if (auto* text = _levelText.Get()) text->text = "2";
  if (image && sprite) image->sprite = *sprite;
}

void UpgradeItemElement::OnUpgradeButtonClicked() {
  if (!AtMaximum() && !_animating) {
    Punch(_activeBg);
    if (auto* price = _priceText.Get()) PunchButton(price->transform());
    Punch(_upgradeText);
    // The last argument tells a paid upgrade (false) from one earned with a video (true, in
    // OnAdResulted).
    if (auto* upgrades = UpgradeController::Instance()) upgrades->OnUpgradeButtonClicked(_antType, _upgradeType, false);
    // The first accepted press ends the popup tutorial for good; the flag is set even if there is
    // no tutorial controller.
    if (!PlayerData::IsUpgradePopupTutorialShown()) {
      if (auto* tutorials = ::Game::Scripts::Utility::Tutorials::TutorialController::Instance())
        tutorials->StopActiveTutorial();
      PlayerData::SetIsUpgradePopupTutorialShown(true);
    }
  }
  // Runs for ignored presses too, which brings a row with outdated buttons up to date.
  RefreshButtons();
}

void UpgradeItemElement::OnUpgradeRewardedButtonClick() {
  if (AtMaximum() || _animating) return;
  auto* button = _rewardedButton.Get();
  // One attempt at a time: a press while the last video is unanswered starts nothing.
  if (button && adResultedToken_.id != 0) return;
  // The punch comes before the connection check, so an offline press also gets a visible response.
  Punch(_activeRewardedBg);
  Punch(_upgradeRewardedText);
  if (!ZorbitUtils::InternetConnectionController::HasConnection()) {
    if (auto* overlays = ZorbitNavigation::Nav::Overlay())
      overlays->Open(ZorbitNavigation::CommonContentTypes::NoInternetOverlay);
    return;
  }
  if (!button) return;
  // Subscribed before the video starts, so its result cannot be missed. The handler captures this
  // and is removed by the result or by OnDestroy.
  adResultedToken_ = button->AdResulted.Subscribe([this](bool watched) { OnAdResulted(watched); });
  button->StartRewarded("");
}

void UpgradeItemElement::OnAdResulted(bool watched) {
  if (auto* button = _rewardedButton.Get()) button->AdResulted.Unsubscribe(adResultedToken_);
  // An empty token permits the next attempt, so it is reset whether or not the video was watched.
  adResultedToken_ = {};
  if (!watched) return;
  if (auto* upgrades = UpgradeController::Instance()) upgrades->OnUpgradeButtonClicked(_antType, _upgradeType, true);
  RefreshButtons();
}

// Blade page.

void BladePageElement::LockBlade() {
  SetShown(_lockedBladeContent, true);
  SetShown(_unlockedBladeContent, false);
}

void BladePageElement::UnlockBlade() {
  SetShown(_lockedBladeContent, false);
  SetShown(_unlockedBladeContent, true);
}

void BladePageElement::OnEnable() {
  // The same bound as in AtMaximum: the blade unlocks when queen strength is complete, at level
  // 10, while 9 still shows it locked. The level is read on each enabling.
  if (PlayerData::QueenStrengthUpgrade() < 10)
    LockBlade();
  else
    UnlockBlade();
}

}  // namespace CpiTemplate::Game::Scripts::Views::Elements::UpgradePopup
