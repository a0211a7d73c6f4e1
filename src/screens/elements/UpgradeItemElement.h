#pragma once
// One row of the upgrade popup: the upgrade's tier frame and progress, its next price, and a
// buy button or, when the player cannot afford it, a rewarded button that grants the level.
// Also the popup's tab buttons and the blade page's lock.

#include <cstdint>
#include <optional>
#include <string>

#include "game/economy/UpgradeTypes.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "screens/elements/RewardedButtonBehaviour.h"

namespace CpiTemplate::Game::Scripts::Views::Elements::UpgradePopup {

using Controllers::TabTypes;
using Controllers::UpgradeAntType;
using Controllers::UpgradeType;

class TabElement : public platform::Component {
 public:
  platform::Event<TabElement*> Clicked;
  platform::Ref<platform::ui::Text> _text;
  platform::Color _selectedTextColor = platform::Color::white();
  TabTypes TabType = TabTypes::Queen;
  platform::Color _unSelectedTextColor = platform::Color::white();

  void OnClicked();
  void ToggleColor(bool enable);
};

class UpgradeItemElement : public platform::Component {
 public:
  // The tier (1..4, 0 for none) and the fill within it at level `level`.
  struct Frame {
    int32_t tier = 0;
    float fill = 0;
  };
  static Frame FrameFor(int32_t level);

  platform::Ref<platform::GameObject> _iconParent;
  platform::Ref<platform::ui::Image> _elementFrame;
  platform::Ref<platform::ui::Text> _levelText;
  platform::Ref<platform::ui::Image> _fillImage;
  platform::Ref<platform::GameObject> _deActiveBg;
  platform::Ref<platform::GameObject> _activeBg;
  platform::Ref<platform::ui::Text> _priceText;
  platform::Ref<platform::GameObject> _maxContainer;
  platform::Ref<platform::GameObject> _adsContainer;
  platform::Ref<::Game::Scripts::Views::Elements::RewardedButtonBehaviour> _rewardedButton;
  platform::Ref<platform::GameObject> _upgradeText;
  platform::Ref<platform::GameObject> _activeRewardedBg;
  platform::Ref<platform::GameObject> _upgradeRewardedText;
  UpgradeAntType _antType = UpgradeAntType::Queen;
  UpgradeType _upgradeType = UpgradeType::Speed;

  void OnUpgradeButtonClicked();
  void OnUpgradeRewardedButtonClick();
  void OnAdResulted(bool watched);
  void OnUpgradeDone(UpgradeAntType ant, UpgradeType type, bool animate);
  void OnInternetStatusChanged(bool status);
  void OnCurrencyAmountChanged();
  // Refreshes the buttons and the frame without animation.
  void Initialize();
  bool Animating() const { return _animating; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int32_t Level() const;
  bool AtMaximum() const;
  void RefreshButtons();
  void SetFrame(bool animate);
  void ShowPrice();

  bool _animating = false;
  platform::EventToken adResultedToken_;
  platform::Subscriptions subscriptions_;
};

class BladePageElement : public platform::Component {
 public:
  platform::Ref<platform::GameObject> _lockedBladeContent;
  platform::Ref<platform::GameObject> _unlockedBladeContent;
  void LockBlade();
  void UnlockBlade();
  void OnEnable() override;
};

}  // namespace CpiTemplate::Game::Scripts::Views::Elements::UpgradePopup
