#pragma once
// The in-game panel with the HUD; the game reaches it as the panel manager's active panel.

#include <cstdint>
#include <memory>

#include "framework/navigation/PanelView.h"
#include "platform/core/Ref.h"
#include "screens/elements/CurrencyElement.h"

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

  void FillProgressbar(float fill) { progressbarFill_ = fill; }
  void SetProgressbarLevelPassPercent(float percent) { levelPassPercent_ = percent; }
  float ProgressbarFill() const { return progressbarFill_; }
  float ProgressbarLevelPassPercent() const { return levelPassPercent_; }
  // The strength-upgrade hint shown when the queen first meets yellow grass (counted here; the
  // panel's HUD plays it).
  void PlayStrUpgradeAnimation() { ++strUpgradeAnimationCount_; }
  int32_t StrUpgradeAnimationCount() const { return strUpgradeAnimationCount_; }

 private:
  float progressbarFill_ = 0;
  float levelPassPercent_ = 0;
  int32_t strUpgradeAnimationCount_ = 0;
};

}  // namespace Game::Scripts::Views::Panels
