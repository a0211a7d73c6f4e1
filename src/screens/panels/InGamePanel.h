/*
 * Declares the in-game panel and the parameters that open it. The scene objects are held as Refs
 * that may be empty, and the methods test them before use. Toggles switch elements on and off, and
 * some also remember the request in a private flag so that the matching getter can answer when the
 * element is missing. Level changes reach the panel through an event subscription whose token it
 * keeps between opening and closing.
 */
#pragma once
// The in-game panel with the HUD; the game reaches it as the panel manager's active panel.

#include <cstdint>
#include <memory>

#include "framework/navigation/PanelView.h"
#include "world/awards/AwardObjectType.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "screens/elements/CurrencyElement.h"
#include "screens/elements/ProgressbarElement.h"
#include "screens/elements/RewardedPowerUpContainerElement.h"
#include "screens/elements/SpawnBaseElement.h"

namespace Game::Scripts::Views::Panels {

class InGamePanelParams : public ZorbitNavigation::PanelParams {
 public:
  // True when the panel opens for a level that has just been built.
  bool IsInitialized = false;
  // The default of false opens the panel without the title animation; a caller that has just built
  // a level must pass true.
  explicit InGamePanelParams(bool isInitialized = false) : PanelParams("InGamePanel"), IsInitialized(isInitialized) {}
};

class InGamePanel : public ZorbitNavigation::PanelView {
 public:
  using ProgressbarElement = CpiTemplate::Game::Scripts::Views::Elements::ProgressbarElement;

  // This class enables the title only for its animation: OnLevelChanged switches it on, and the
  // end of the fade or Close switches it off.
  platform::Ref<platform::ui::Text> _levelText;
  platform::Ref<platform::GameObject> _upgradeBaseElement;
  platform::Ref<CpiTemplate::Game::Scripts::Views::Elements::SpawnBaseElement> _spawnBaseElement;
  platform::Ref<platform::GameObject> _mapBuildingElement;
  platform::Ref<platform::GameObject> _marketBuildingElement;
  platform::Ref<ProgressbarElement> _progressbarElement;
  // The group of timed power-up buttons, shown while the queen is out in the field.
  platform::Ref<CpiTemplate::Game::Scripts::Views::Elements::RewardedPowerUpContainerElement> _rewardPowerUpContainer;
  // Scales the title's pauses and is not their total. Each growing step waits a hundredth of it
  // and each shrinking step a seventy-fifth: with 2, that is 18 × 0.02 s plus 21 × 0.027 s, about
  // 0.92 s, before the half-second fade.
  float _levelTextScaleSecond = 2;
  platform::Ref<platform::ui::Text> _rewardTakenText;
  platform::Ref<platform::GameObject> _rewardTakenObj;
  platform::Ref<platform::ui::Text> _strUpgradeText;
  // The coin counter.
  platform::Ref<Elements::CurrencyElement> CurrencyElement;
  bool IsQueenInBase = false;

  void Open(const std::shared_ptr<ZorbitNavigation::PanelParams>& params) override;
  void Close() override;

  void FillProgressbar(float fill);
  void SetProgressbarLevelPassPercent(float percent);
  void PlayRewardTakenTextAnimation(::CpiTemplate::Game::Scripts::Behaviours::AwardObject::AwardObjectType::TypeObject awardType);
  // The strength-upgrade hint shown when the queen first meets yellow grass.
  void PlayStrUpgradeAnimation();
  // True from the start of the hint until its fade-out ends; PlayStrUpgradeAnimation does nothing
  // meanwhile.
  bool StrSeqPlaying() const { return _strSeqPlaying; }

  void ToggleSpawnBaseElement(bool toggle);
  void ToggleMarketBuildingElement(bool toggle) { Toggle(_marketBuildingElement, toggle); }
  void ToggleUpgradeBaseElement(bool toggle) { Toggle(_upgradeBaseElement, toggle); }
  void ToggleMapBuildingElement(bool toggle) { Toggle(_mapBuildingElement, toggle); }
  void ToggleRewardPowerUpContainer(bool toggle) {
    rewardPowerUpContainerShown_ = toggle;
    if (auto* container = _rewardPowerUpContainer.Get()) container->gameObject().SetActive(toggle);
  }
  // The object's own active state wins when there is one, so a change made elsewhere is seen too;
  // the flag is only the fallback.
  bool SpawnBaseElementShown() const {
    return _spawnBaseElement.Get() ? _spawnBaseElement->gameObject().activeSelf() : spawnBaseElementShown_;
  }
  bool MarketBuildingElementShown() const { return Shown(_marketBuildingElement, marketBuildingElementShown_); }
  // Unlike the two getters above, this reports the last toggle request and never looks at the
  // object.
  bool RewardPowerUpContainerShown() const { return rewardPowerUpContainerShown_; }

  // Handles the level event, and Open also calls it directly for a freshly built level.
  void OnLevelChanged();

 private:
  platform::Routine TitleRoutine();
  void Toggle(platform::Ref<platform::GameObject>& element, bool toggle);
  // The flag counts only while the element is empty.
  static bool Shown(const platform::Ref<platform::GameObject>& element, bool flag) {
    return element.Get() ? element->activeSelf() : flag;
  }

  std::shared_ptr<InGamePanelParams> _inGamePanelParams;
  platform::Sequence _strUpgradeTextSeq;
  bool _strSeqPlaying = false;
  bool spawnBaseElementShown_ = false;
  bool marketBuildingElementShown_ = false;
  bool rewardPowerUpContainerShown_ = false;
  // Identifies the level subscription. Its handler captures a plain this, so the subscription must
  // end while the panel is still alive; Close does that.
  platform::EventToken levelChangedToken_;
};

}  // namespace Game::Scripts::Views::Panels
