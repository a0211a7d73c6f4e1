/*
 * Turns a press on a power-up button into a rewarded video, a watched video into a reward, and the
 * seconds left into a countdown. The seconds in _time are the shared state: giving the reward,
 * opening the button and the time events write them, and Update reads them to swap button and
 * timer. For the sell type, Update takes them from the queen's cooldown instead. A running element
 * joins the container's shared pulse once and leaves it when its time is up or it is destroyed.
 */
#include "screens/elements/RewardedPowerUpButtonElement.h"

#include <cmath>
#include <limits>

#include "framework/connectivity/InternetConnectionController.h"
#include "framework/navigation/Nav.h"
#include "game/config/GameConfig.h"
#include "game/economy/CooldownController.h"
#include "game/economy/InfiniteCapacityController.h"
#include "game/state/PlayerData.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiEvent.h"
#include "screens/elements/RewardedPowerUpContainerElement.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

COLONY_COMPONENT(RewardedPowerUpButtonElement, "CpiTemplate.Game.Scripts.Views.Elements", [](auto& f) {
  f.Field("_rewardedButton", &RewardedPowerUpButtonElement::_rewardedButton);
  f.Field("_timer", &RewardedPowerUpButtonElement::_timer);
  f.Field("_timerText", &RewardedPowerUpButtonElement::_timerText);
  f.Field("_specialRewardType", &RewardedPowerUpButtonElement::_specialRewardType);
  f.Field("_rewardedPowerUpContainerElement", &RewardedPowerUpButtonElement::_rewardedPowerUpContainerElement);
});

namespace {
using ::Game::Scripts::Models::GameConfig;
using Controllers::CooldownController;
using Controllers::EffectType;

const bool kClickRegistered = platform::ui::UiMethods::Register<RewardedPowerUpButtonElement>(
    "RewardedPowerUpButtonElement.OnRewardedButtonClick",
    [](RewardedPowerUpButtonElement& e, int32_t index) { e.OnRewardedButtonClick(index); });

// Searches the scene by name on each call, so callers check for null and a queen created later is
// still found.
platform::GameObject* QueenObject() { return platform::Scene::Find("QueenAnt"); }
}  // namespace

std::string RewardedPowerUpButtonElement::TimerText(float seconds) {
  // Whole seconds, truncated; a value beyond the int range shows as the largest one.
  const double whole = std::trunc(static_cast<double>(seconds));
  // The comparison is made in double, which holds 2147483647 exactly, while float would round it
  // up to 2147483648. For example 12.9 shows as "12 sec", and 0.4 shows as "0 sec" although the
  // power-up still runs.
  const int64_t shown = whole >= static_cast<double>(std::numeric_limits<int32_t>::max())
                            ? std::numeric_limits<int32_t>::max()
                            : static_cast<int64_t>(whole);
  return std::to_string(shown) + " sec";
}

void RewardedPowerUpButtonElement::Start() {
  // The resting size, put back by Update when the power-up ends, because the pulse overwrites the
  // transform's scale.
  _buttonInitialScale = transform().localScale();
  auto onTime = [ref = platform::Ref<RewardedPowerUpButtonElement>(this)](float seconds) {
    if (ref) ref->OnTimeChanged(seconds);
  };
  // The event pointer is read only here, so the blades must have filled in the link before this
  // runs. The sell type subscribes to no time event, as Update polls its cooldown.
  if (_specialRewardType == RewardTypes::Knives && WideKnivesLink::KnivesTimeChanged)
    subscriptions_.Add(*WideKnivesLink::KnivesTimeChanged, onTime);
  if (_specialRewardType == RewardTypes::Capacity)
    subscriptions_.Add(Controllers::InfiniteCapacityController::InfiniteCapacityTimeChanged, onTime);
  if (auto* container = _rewardedPowerUpContainerElement.Get())
    subscriptions_.Add(container->OnScaleAnimStart, [this](platform::Vector3 s) { OnScaleAnimation(s); });
}

// Picks up a sell boost that still has time left when the element is enabled, so the timer appears
// without a new reward.
void RewardedPowerUpButtonElement::OnEnable() {
  if (_specialRewardType != RewardTypes::Sell) return;
  const float remaining = ::Game::Scripts::Models::PlayerData::SellQualityRemainingDuration();
  if (remaining > 0) FirstTimeOpen(remaining);
}

void RewardedPowerUpButtonElement::OnDestroy() {
  subscriptions_.Clear();
  if (auto* button = _rewardedButton.Get()) button->AdResulted.Unsubscribe(adResultedToken_);
  // The container counts running elements; without this a destroyed one would stay counted and the
  // pulse would never stop.
  LeavePulse();
}

// The index is stored now and used only when the video's result arrives, since the result carries
// just watched or not.
void RewardedPowerUpButtonElement::OnRewardedButtonClick(int32_t rewardIndex) {
  _rewardType = rewardIndex;
  if (!ZorbitUtils::InternetConnectionController::HasConnection()) {
    if (auto* overlays = ZorbitNavigation::Nav::Overlay())
      overlays->Open(ZorbitNavigation::CommonContentTypes::NoInternetOverlay);
    return;
  }
  auto* button = _rewardedButton.Get();
  if (!button) return;
  // Dropping the subscription of an earlier press keeps a single handler, so two presses cannot
  // give the reward twice for one result. The handler captures this, which is why OnDestroy
  // unsubscribes too.
  button->AdResulted.Unsubscribe(adResultedToken_);
  adResultedToken_ = button->AdResulted.Subscribe([this](bool watched) { OnAdResulted(watched); });
  button->StartRewarded("");
}

void RewardedPowerUpButtonElement::OnAdResulted(bool watched) {
  if (auto* button = _rewardedButton.Get()) button->AdResulted.Unsubscribe(adResultedToken_);
  adResultedToken_ = {};
  if (!watched) return;
  // Button and timer are switched as a pair here, because ShowRunning takes the timer's active
  // state as the state of both.
  if (auto* button = _rewardedButton.Get()) button->gameObject().SetActive(false);
  GiveReward();
  if (auto* timer = _timer.Get()) timer->SetActive(true);
}

// The reward follows the index of the click, while Update and the time events follow
// _specialRewardType, so the index bound to a button has to match its type. An unknown index
// leaves _time unchanged; if that is zero, the next Update leaves the pulse again.
void RewardedPowerUpButtonElement::GiveReward() {
  JoinPulse();
  GameConfig& config = GameConfig::Instance();
  float seconds = 0;
  switch (_rewardType) {
    case 2:
      if (WideKnivesLink::MakeWiderKnives) WideKnivesLink::MakeWiderKnives();
      seconds = static_cast<float>(static_cast<int32_t>(config.WideKnivesDuration));
      break;
    case 1:
      if (auto* capacity = Controllers::InfiniteCapacityController::Instance()) capacity->MakeInfiniteCapacity();
      seconds = static_cast<float>(static_cast<int32_t>(config.InfiniteCapacityDuration));
      break;
    case 0:
      seconds = static_cast<float>(static_cast<int32_t>(config.SellQualityDuration));
      SellQualityIncreased.Raise(config.SellQualityValue);
      // The boost is ended by the callback handed to the cooldown, which raises the neutral
      // multiplier 1; this element does not end it from _time.
      if (auto* queen = QueenObject())
        CooldownController::SetCooldown(*queen, EffectType::SellQuality, seconds,
                                        [] { SellQualityIncreased.Raise(1.0f); });
      break;
    default:
      return;
  }
  // Gives the timer a value at once; later values come from the time events or, for sell, from the
  // cooldown.
  _time = seconds;
}

// Nothing is counted down here: the method only shows the latest _time and reacts when it is no
// longer above zero.
void RewardedPowerUpButtonElement::Update() {
  if (_specialRewardType == RewardTypes::Sell) {
    if (auto* queen = QueenObject()) _time = CooldownController::GetRemainingTime(*queen, EffectType::SellQuality);
  }
  if (_time > 0) {
    if (auto* text = _timerText.Get()) text->text = TimerText(_time);
    ShowRunning(true);
    return;
  }
  ShowRunning(false);
  // Runs once per power-up, as LeavePulse clears the flag. The pulse may have stopped at any size,
  // so the resting scale is restored.
  if (_scaleAnimActive) {
    LeavePulse();
    transform().SetLocalScale(_buttonInitialScale);
  }
}

void RewardedPowerUpButtonElement::ShowRunning(bool running) {
  platform::GameObject* timer = _timer.Get();
  const bool timerShown = timer && timer->activeSelf();
  // Acts only on a change, so calling this every frame does not switch the objects again and
  // again.
  if (running == timerShown) return;
  if (auto* button = _rewardedButton.Get()) button->gameObject().SetActive(!running);
  if (timer) timer->SetActive(running);
}

void RewardedPowerUpButtonElement::FirstTimeOpen(float seconds) {
  _time = seconds;
  // While pulsing, the current scale may be anything between rest and peak, for example 1.07 for a
  // resting 1, and must not be kept as the resting size.
  if (!_scaleAnimActive) _buttonInitialScale = transform().localScale();
  if (auto* button = _rewardedButton.Get()) button->gameObject().SetActive(false);
  if (auto* timer = _timer.Get()) timer->SetActive(true);
  JoinPulse();
}

void RewardedPowerUpButtonElement::OnTimeChanged(float seconds) { _time = seconds; }

// The container raises each pulse value to all subscribed buttons; those not running ignore it and
// keep their size.
void RewardedPowerUpButtonElement::OnScaleAnimation(platform::Vector3 scale) {
  if (_scaleAnimActive) transform().SetLocalScale(scale);
}

void RewardedPowerUpButtonElement::JoinPulse() {
  if (_scaleAnimActive) return;
  _scaleAnimActive = true;
  // Only x is passed on, as the pulse scales all three axes alike.
  if (auto* container = _rewardedPowerUpContainerElement.Get()) container->StartAnimation(transform().localScale().x);
}

void RewardedPowerUpButtonElement::LeavePulse() {
  if (!_scaleAnimActive) return;
  _scaleAnimActive = false;
  if (auto* container = _rewardedPowerUpContainerElement.Get()) container->StopAnimation();
}

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
