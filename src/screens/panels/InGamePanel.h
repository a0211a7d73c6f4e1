#pragma once
// The in-game panel with the HUD; the game reaches it as the panel manager's active panel.

#include <cstdint>
#include <memory>

#include "framework/navigation/PanelView.h"
#include "platform/core/Ref.h"
#include "screens/elements/CurrencyElement.h"
#include "screens/elements/RewardedPowerUpContainerElement.h"

namespace Game::Scripts::Views::Panels {

class InGamePanelParams : public ZorbitNavigation::PanelParams {
 public:
  // True when the panel opens for a level that has just been built.
  bool IsInitialized = false;
  explicit InGamePanelParams(bool isInitialized = false) : PanelParams("InGamePanel"), IsInitialized(isInitialized) {}
};

// Least form: holds the coin counter and the progress bar's values; the loading and in-game
// panels' screen work builds the HUD.
class InGamePanel : public ZorbitNavigation::PanelView {
 public:
  platform::Ref<Elements::CurrencyElement> CurrencyElement;
  // The group of timed power-up buttons, shown while the queen is out in the field.
  platform::Ref<CpiTemplate::Game::Scripts::Views::Elements::RewardedPowerUpContainerElement> _rewardPowerUpContainer;

  void FillProgressbar(float fill) { progressbarFill_ = fill; }
  void SetProgressbarLevelPassPercent(float percent) { levelPassPercent_ = percent; }
  float ProgressbarFill() const { return progressbarFill_; }
  float ProgressbarLevelPassPercent() const { return levelPassPercent_; }
  // The strength-upgrade hint shown when the queen first meets yellow grass (counted here; the
  // panel's HUD plays it).
  void PlayStrUpgradeAnimation() { ++strUpgradeAnimationCount_; }
  int32_t StrUpgradeAnimationCount() const { return strUpgradeAnimationCount_; }

  // The base elements and the timed power-up group; the base elements are shown flags only
  // until the HUD's building elements complete them.
  void ToggleSpawnBaseElement(bool toggle) { spawnBaseElementShown_ = toggle; }
  void ToggleMarketBuildingElement(bool toggle) { marketBuildingElementShown_ = toggle; }
  void ToggleRewardPowerUpContainer(bool toggle) {
    rewardPowerUpContainerShown_ = toggle;
    if (auto* container = _rewardPowerUpContainer.Get()) container->gameObject().SetActive(toggle);
  }
  bool SpawnBaseElementShown() const { return spawnBaseElementShown_; }
  bool MarketBuildingElementShown() const { return marketBuildingElementShown_; }
  bool RewardPowerUpContainerShown() const { return rewardPowerUpContainerShown_; }

 private:
  float progressbarFill_ = 0;
  float levelPassPercent_ = 0;
  int32_t strUpgradeAnimationCount_ = 0;
  bool spawnBaseElementShown_ = false;
  bool marketBuildingElementShown_ = false;
  bool rewardPowerUpContainerShown_ = false;
};

}  // namespace Game::Scripts::Views::Panels
