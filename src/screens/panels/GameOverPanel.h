#pragma once
// The level-complete panel: a celebration, the coins earned and a moving multiplier gauge. The
// player stops the gauge by watching a rewarded video and takes the multiplied amount, or
// declines and takes the plain amount; a coin burst then flies to the counter, the amount is
// credited at the first coin and the completion action runs one second after the last.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/log/ZorLog.h"
#include "framework/navigation/ContentParams.h"
#include "framework/navigation/PanelView.h"
#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/elements/MovingCoinAnimator.h"
#include "screens/elements/RewardedButtonBehaviour.h"

namespace Game::Scripts::Views::Panels {

class GameOverPanelParams : public ZorbitNavigation::PanelParams {
 public:
  GameOverPanelParams() : PanelParams("GameOverPanel") {}
  GameOverPanelParams(bool isSuccess, int32_t earnedCoin, std::function<void()> onCompleted)
      : PanelParams("GameOverPanel"), IsSuccess(isSuccess), EarnedCoin(earnedCoin), OnCompleted(std::move(onCompleted)) {}
  bool IsSuccess = false;
  // Coins earned; -1 asks the panel to pick a random amount.
  int32_t EarnedCoin = 0;
  // Runs one second after the last coin arrived.
  std::function<void()> OnCompleted;
};

// The layout with the multiplier offer.
struct AdGroup {
  platform::Ref<platform::ui::RectTransform> MultiplierArea;
  platform::Ref<platform::ui::RectTransform> EarnedAmountArea;
  platform::Ref<platform::GameObject> GroupMainObject;
  platform::Ref<platform::ui::Text> EarnedAmountText;
  platform::Ref<platform::ui::Button> ClaimButton;
  platform::Ref<platform::ui::RectTransform> MultiplierGauge;
  platform::Ref<platform::ui::RectTransform> MultiplierGaugeStartPos;
  platform::Ref<platform::ui::RectTransform> MultiplierGaugeEndPos;
  static void Fields(platform::FieldList<AdGroup>& f);
};

// A layout without the offer.
struct NonAdGroup {
  platform::Ref<platform::ui::RectTransform> EarnedAmountArea;
  platform::Ref<platform::GameObject> GroupMainObject;
  platform::Ref<platform::ui::Button> ClaimButton;
  platform::Ref<platform::ui::Text> EarnedAmountText;
  static void Fields(platform::FieldList<NonAdGroup>& f);
};

// One field of the gauge, left to right.
struct MultiplierField {
  MultiplierField() = default;
  MultiplierField(platform::Ref<platform::ui::RectTransform> field, platform::Ref<platform::ui::Text> fieldText,
                  int32_t multiplierValue)
      : Field(std::move(field)), FieldText(std::move(fieldText)), MultiplierValue(multiplierValue) {}
  platform::Ref<platform::ui::RectTransform> Field;
  platform::Ref<platform::ui::Text> FieldText;
  int32_t MultiplierValue = 0;
  static void Fields(platform::FieldList<MultiplierField>& f);
};

class GameOverPanel : public ZorbitNavigation::PanelView {
 public:
  platform::Ref<Elements::RewardedButtonBehaviour> _rewardedButton;
  std::string _victoryEmoji;
  std::string _defeatEmoji;
  std::vector<MultiplierField> _multiplierFields;
  platform::Ref<platform::ui::RectTransform> _topArea;
  platform::Ref<platform::ui::RectTransform> _currencyElement;
  platform::Ref<platform::ui::RectTransform> _emojiArea;
  platform::Ref<platform::ui::Text> _levelCompleteMessage;
  platform::Ref<platform::GameObject> _emojiBackground;
  platform::Ref<platform::ui::Image> _emojiImage;
  platform::Ref<Elements::MovingCoinAnimator> _movingCoin;
  platform::Ref<platform::ui::Button> _rejectButton;
  platform::Ref<platform::ui::Text> _multipliedAmountText;
  AdGroup _uiGroupWithAd;
  NonAdGroup _uiGroupWithNoAd;
  // The multiplier offer is available; nothing changes it.
  bool adsAvailable = true;

  void Open(const std::shared_ptr<ZorbitNavigation::PanelParams>& params) override;
  void Close() override;

  int32_t ResultEarnedAmount() const { return _resultEarnedAmount; }
  void SetResultEarnedAmount(int32_t value);
  void UpdateEarnedAmount(int32_t amount) { SetResultEarnedAmount(amount); }

  // The factor a gauge field pays: 2 -> 2.0, 3 -> 2.5, 5 -> 3.0, anything else 0.
  static float MultiplierFactor(int32_t multiplierValue);
  // The field under a gauge at world x: the first one right of it, else the last.
  const MultiplierField* FieldAt(float gaugeX) const;
  // Reads the gauge's place and offers its amount.
  void ApplyGauge();
  bool GaugeMoving() const { return gauge_ && gauge_.IsActive(); }
  const GameOverPanelParams* CurrentParams() const { return _params.get(); }

  // Button presses.
  void OnClaimPressed();
  void OnRejectPressed();

  void TogglePlayerInteraction(bool canPlayerInteract);

 private:
  void SetUp();
  void Shrink(platform::Component* element);
  void Shrink(platform::GameObject* element);
  void DropTopArea();
  void ToggleGaugeMovement(bool move);
  void OnAdResulted(bool watched);
  void Claim();
  void PlayScoreAnimation(int32_t startValue, int32_t endValue, platform::Ref<platform::ui::Text> text,
                          std::string prefix, std::function<void()> onCompleted);
  void OnPopupExit();

  std::vector<platform::Ref<platform::GameObject>> _shrinkedElements;
  std::shared_ptr<GameOverPanelParams> _params;
  platform::Ref<platform::ui::Text> _earnedAmountText;
  platform::Ref<platform::ui::Button> _claimButton;
  bool _hasInitializedOnce = false;
  int32_t _resultEarnedAmount = 0;
  platform::Tween gauge_;
  platform::EventToken adResultToken_{};
  bool adResultSubscribed_ = false;
  ZorbitLog::ZorLog _log{"GameOverPanel", ZorbitLog::DebugLevels::Debug};
};

}  // namespace Game::Scripts::Views::Panels
