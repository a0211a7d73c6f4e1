#pragma once
// One timed power-up button of the HUD (wide knives, infinite capacity, sell quality): offers
// its power-up again for a rewarded video once it was taken the first time, shows the seconds
// left while it runs, and pulses with the group's shared pulse while running.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/elements/RewardTypes.h"
#include "screens/elements/RewardedButtonBehaviour.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

class RewardedPowerUpContainerElement;

// The queen's wide blades as the knives button drives them: their start and their seconds-left
// event. The blades fill both in when they are created; until then the knives button gives no
// blades and hears no time.
struct WideKnivesLink {
  static inline std::function<void()> MakeWiderKnives;
  static inline platform::Event<float>* KnivesTimeChanged = nullptr;
};

class RewardedPowerUpButtonElement : public platform::Component {
 public:
  using RewardedButtonBehaviour = ::Game::Scripts::Views::Elements::RewardedButtonBehaviour;

  // The sell multiplier when the sell power-up is earned with a video, 1 when it ends.
  static inline platform::Event<float> SellQualityIncreased;

  platform::Ref<RewardedButtonBehaviour> _rewardedButton;
  platform::Ref<platform::GameObject> _timer;
  platform::Ref<platform::ui::Text> _timerText;
  RewardTypes _specialRewardType = RewardTypes::Knives;
  platform::Ref<RewardedPowerUpContainerElement> _rewardedPowerUpContainerElement;
  // Follows the group's pulse while the power-up runs.
  bool _scaleAnimActive = false;

  // Bound to the video button with the reward index: 0 sell quality, 1 infinite capacity,
  // 2 wide knives.
  void OnRewardedButtonClick(int32_t rewardIndex);
  void FirstTimeOpen(float seconds);
  void OnTimeChanged(float seconds);
  void OnScaleAnimation(platform::Vector3 scale);
  void OnAdResulted(bool watched);
  void GiveReward();

  float Time() const { return _time; }
  // The seconds left as the timer shows them: whole seconds followed by " sec".
  static std::string TimerText(float seconds);

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Joins the group's pulse unless this element already follows it, so each running element
  // counts once; LeavePulse is its counterpart.
  void JoinPulse();
  void LeavePulse();
  void ShowRunning(bool running);

  int32_t _rewardType = 0;
  float _time = 0;
  platform::Vector3 _buttonInitialScale = platform::Vector3::one();
  platform::EventToken adResultedToken_;
  platform::Subscriptions subscriptions_;
};

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
