#pragma once
// The HUD group of the three timed power-up buttons: shows each button once its power-up was
// taken the first time, opens it running when it is taken, and drives the one pulse that every
// running button follows.

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "screens/elements/RewardedPowerUpButtonElement.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

class RewardedPowerUpContainerElement : public platform::Component {
 public:
  platform::Ref<RewardedPowerUpButtonElement> _knives;
  platform::Ref<RewardedPowerUpButtonElement> _basket;
  platform::Ref<RewardedPowerUpButtonElement> _sell;

  // The pulse's scale on every update.
  platform::Event<platform::Vector3> OnScaleAnimStart;

  // The first running element starts the pulse (initialScale to 1.1 times it in 0.3 s, back and
  // forth without end); each running element counts once.
  void StartAnimation(float initialScale);
  // One running element fewer; the pulse stops with the last one.
  void StopAnimation();
  int32_t ScaleAnimCount() const { return _scaleAnimCount; }
  bool IsPulsing() const { return _scaleTweener.IsActive(); }

  void OnWiderKnivesTaken();
  void OnInfiniteCapacityTaken();
  void OnSellIncreaseTaken();
  void OnAwardTaken(int32_t index);

  void Start() override;
  void OnDestroy() override;

 private:
  static void Open(RewardedPowerUpButtonElement* element, float seconds);

  int32_t _scaleAnimCount = 0;
  platform::Tween _scaleTweener;
  platform::Subscriptions subscriptions_;
};

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
