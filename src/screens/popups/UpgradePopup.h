/*
 * Declares the upgrade popup and the parameters that name it for the navigation. Tabs, pages and
 * colliders are public members that the popup's own code only reads, while tokens, tutorial state
 * and slide position are private and change through its methods.
 */
#pragma once
// The upgrade popup: three tabs of upgrade rows, opened while the queen stands in the upgrade
// base. While open the workers are hidden, the joystick released and interstitials held back.

#include <memory>
#include <vector>

#include "framework/navigation/ContentParams.h"
#include "framework/navigation/PopupView.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Joystick.h"
#include "screens/elements/UpgradeItemElement.h"

namespace CpiTemplate::Game::Scripts::Views::Popups {

class UpgradePopupParams : public ZorbitNavigation::PopupParams {
 public:
  UpgradePopupParams() : PopupParams("UpgradePopup", ZorbitNavigation::NavigationType::Queue, false) {}
};

class UpgradePopup : public ZorbitNavigation::PopupView {
 public:
  using TabElement = Elements::UpgradePopup::TabElement;
  using UpgradeAntType = Controllers::UpgradeAntType;
  using UpgradeType = Controllers::UpgradeType;

  // Runs parallel to _pages: the tab at index i shows the page at index i, so both need the same
  // order.
  std::vector<platform::Ref<TabElement>> _upgradePopupTabElements;
  std::vector<platform::Ref<platform::GameObject>> _pages;
  platform::Ref<platform::Collider> _colliderEnter;
  platform::Ref<platform::Collider> _colliderQueen;

  void Open(const std::shared_ptr<ZorbitNavigation::PopupParams>& params) override;
  void Close() override;
  void OnClosed() override;
  void OpeningAnimation() override;
  void ClosingAnimation() override;

  void OnTabClicked(TabElement* tab);
  void OnUpgradeAnt(UpgradeAntType antType, UpgradeType upgradeType);
  void ToggleWorkerAntVisuals(bool visible);
  bool UpgradeTutorialActive() const { return _upgradeTutorialActive; }
  float HiddenRectPosY() const { return _hiddenRectPosY; }

  void Awake() override;
  void Update() override;

 private:
  void SetQueenInterstitial(bool available);

  int32_t _currentTabIndex = 0;
  // Stands in until Awake reads the panel's real y position.
  float _hiddenRectPosY = 640;
  // True from an opening that starts the tutorial until Close; an upgrade in between does not
  // clear it.
  bool _upgradeTutorialActive = false;
  platform::Ref<platform::ui::Joystick> _joystick;
  std::vector<platform::EventToken> tabTokens_;
  // Held from the start of the tutorial until OnUpgradeAnt sees the queen's speed upgrade.
  platform::EventToken upgradeAntToken_;
};

}  // namespace CpiTemplate::Game::Scripts::Views::Popups
