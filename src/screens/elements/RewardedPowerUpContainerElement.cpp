/*
 * Decides which power-up buttons are visible and runs the pulse they share. Once the game is
 * initialized, the saved flags set the visibility and the subscriptions take over. First-time
 * pickups and awards both end in Open, which activates a button and hands it its configured
 * seconds. Buttons then report back through StartAnimation and StopAnimation, whose count keeps
 * one tween alive from the first running button to the last.
 */
#include "screens/elements/RewardedPowerUpContainerElement.h"

#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/state/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "world/awards/AwardNumbering.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

COLONY_COMPONENT(RewardedPowerUpContainerElement, "CpiTemplate.Game.Scripts.Views.Elements", [](auto& f) {
  f.Field("_knives", &RewardedPowerUpContainerElement::_knives);
  f.Field("_basket", &RewardedPowerUpContainerElement::_basket);
  f.Field("_sell", &RewardedPowerUpContainerElement::_sell);
});

namespace {
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;

// Goes through the setting's integer conversion first, so a duration is always whole seconds.
float Seconds(const ZorbitGM::RemoteSettings::RemoteInt& duration) {
  return static_cast<float>(static_cast<int32_t>(duration));
}
void SetShown(RewardedPowerUpButtonElement* element, bool shown) {
  if (element) element->gameObject().SetActive(shown);
}
}  // namespace

void RewardedPowerUpContainerElement::Start() {
  platform::Ref<RewardedPowerUpContainerElement> self(this);
  ::Game::Scripts::Controllers::GameController::DoAfterInitialized([self] {
    // Initialization may finish after this container is gone, so the callback holds a Ref and
    // checks it before touching members.
    if (!self) return;
    RewardedPowerUpContainerElement& c = *self;
    SetShown(c._knives.Get(), PlayerData::IsKnivesPowerUpTaken());
    SetShown(c._basket.Get(), PlayerData::IsBasketPowerUpTaken());
    SetShown(c._sell.Get(), PlayerData::IsSpecialSellTaken());
    c.subscriptions_.Add(PlayerData::WiderKnivesTakenFirstTime, [self] {
      if (self) self->OnWiderKnivesTaken();
    });
    c.subscriptions_.Add(PlayerData::InfiniteCapacityTakenFirstTime, [self] {
      if (self) self->OnInfiniteCapacityTaken();
    });
    c.subscriptions_.Add(PlayerData::SellIncreasedTakenFirstTime, [self] {
      if (self) self->OnSellIncreaseTaken();
    });
    c.subscriptions_.Add(PlayerData::AwardTaken, [self](int32_t index) {
      if (self) self->OnAwardTaken(index);
    });
  });
}

void RewardedPowerUpContainerElement::OnDestroy() {
  subscriptions_.Clear();
  // The pulse loops without end, so it has to be killed explicitly.
  _scaleTweener.Kill();
}

// Activates the object before opening it. If the sell button has already opened itself in
// OnEnable, this second call only replaces its time, because JoinPulse counts an element once.
void RewardedPowerUpContainerElement::Open(RewardedPowerUpButtonElement* element, float seconds) {
  if (!element) return;
  element->gameObject().SetActive(true);
  element->FirstTimeOpen(seconds);
}

void RewardedPowerUpContainerElement::OnWiderKnivesTaken() {
  Open(_knives.Get(), Seconds(GameConfig::Instance().WideKnivesDuration));
}

void RewardedPowerUpContainerElement::OnInfiniteCapacityTaken() {
  platform::Log::Info("second time - OnInfiniteCapacityTaken");
  Open(_basket.Get(), Seconds(GameConfig::Instance().InfiniteCapacityDuration));
}

void RewardedPowerUpContainerElement::OnSellIncreaseTaken() {
  Open(_sell.Get(), Seconds(GameConfig::Instance().SellQualityDuration));
}

void RewardedPowerUpContainerElement::OnAwardTaken(int32_t index) {
  const auto row = Behaviours::AwardObject::AwardNumbering::OfAwardTakenIndex(index);
  // An award index without a row in the numbering belongs to no button and is ignored.
  if (!row) return;
  switch (row->button) {
    case RewardTypes::Sell:
      OnSellIncreaseTaken();
      break;
    case RewardTypes::Capacity:
      platform::Log::Info("second time - RewardedPowerUpContainerElement");
      OnInfiniteCapacityTaken();
      break;
    case RewardTypes::Knives:
      OnWiderKnivesTaken();
      break;
  }
}

void RewardedPowerUpContainerElement::StartAnimation(float initialScale) {
  // Only the first running button sets the range. If it starts at 1.0 the pulse runs between 1.0
  // and 1.1, and a button that joins later at another scale follows the same values.
  if (_scaleAnimCount == 0) {
    _scaleTweener.Kill();
    platform::Ref<RewardedPowerUpContainerElement> self(this);
    _scaleTweener = platform::Tweens::To<float>(
                        [initialScale] { return initialScale; },
                        [self](float v) {
                          // The tween changes no transform itself; it sends a uniform scale to the
                          // buttons, and each running one applies it.
                          if (self) self->OnScaleAnimStart.Raise(platform::Vector3(v, v, v));
                        },
                        initialScale * 1.1f, 0.3f)
                        .SetLoops(-1, platform::LoopType::Yoyo)
                        .SetTarget(*this);
  }
  ++_scaleAnimCount;
}

void RewardedPowerUpContainerElement::StopAnimation() {
  // Keeps the count from going below zero. At -1 the next StartAnimation would miss its test for
  // zero and start no pulse.
  if (_scaleAnimCount <= 0) return;
  // With two buttons running, the first stop only lowers the count to 1 and the second one kills
  // the tween.
  if (_scaleAnimCount == 1) _scaleTweener.Kill();
  --_scaleAnimCount;
}

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
