/*
 * Shows the player's balance and animates its container. Start displays the balance at once and
 * then subscribes, so later changes count up or down while a lack of funds shakes the container.
 * TweenSide slides the container between two sides, with _coinBarPos remembering the current one.
 * CheckPauseMoney moves pending money into the balance.
 */
#include "screens/elements/CurrencyElement.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "framework/numbers/KiloFormatter.h"
#include "game/flow/GameController.h"
#include "game/state/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TransformTweens.h"
#include "screens/elements/MoneyElement.h"

namespace Game::Scripts::Views::Elements {

COLONY_COMPONENT(CurrencyElement, "Game.Scripts.Views.Elements", [](auto& f) {
  f.Field("_currencyText", &CurrencyElement::_currencyText);
  f.Field("_currencyTMP", &CurrencyElement::_currencyTMP);
  f.Field("_coinContainer", &CurrencyElement::_coinContainer);
  f.Field("_tweenLeftParent", &CurrencyElement::_tweenLeftParent);
  f.Field("_tweenRightParent", &CurrencyElement::_tweenRightParent);
});

using Models::PlayerData;

void CurrencyElement::ShowAmount(int32_t amount) {
  if (auto* text = _currencyTMP.Get()) text->text = Helpers::Extensions::KiloFormatter::KiloFormat(amount);
}

void CurrencyElement::Start() {
  _currentCoin = PlayerData::CurrencyAmount();
  ShowAmount(_currentCoin);
  subscriptions_.Add(PlayerData::Stats()["CurrencyAmount"].Changed, [this] { OnCoinChanged(); });
  subscriptions_.Add(Controllers::GameController::InsufficientFundOccured, [this] { ShakeElement(); });
}

void CurrencyElement::OnDestroy() { subscriptions_.Clear(); }

void CurrencyElement::OnCoinChanged() {
  const int32_t balance = PlayerData::CurrencyAmount();
  auto self = platform::Ref<CurrencyElement>(this);
  platform::Tweens::To<int32_t>(
      [from = _currentCoin] { return from; },
      [self](int32_t v) {
        if (self) self->ShowAmount(v);
      },
      balance, 1.0f)
      .SetTarget(*this);
  platform::Tweens::DelayedCall(1.0f, [self, balance] {
    if (self) self->_currentCoin = balance;
  });
}

void CurrencyElement::ShakeElement() {
  platform::GameObject* container = _coinContainer.Get();
  if (!container) return;
  platform::Transform& t = container->transform();
  // Finishes a shake still in progress before the angle is set again, so repeated triggers don't
  // overlap.
  platform::Tweens::Complete(t);
  t.SetLocalEulerAngles(platform::Vector3::zero());
  t.SetLocalEulerAngles(platform::Vector3(0, 0, 5));
  // Three passes of 0.1 s from 5 to -5 degrees, 0.3 s in all; the completion step then sets the
  // container upright.
  platform::TweenLocalRotate(t, platform::Vector3(0, 0, -5), 0.1f)
      .SetLoops(3)
      .OnComplete([ref = _coinContainer] {
        if (auto* c = ref.Get()) c->transform().SetLocalEulerAngles(platform::Vector3::zero());
      });
}

void CurrencyElement::TweenSide(CoinBarPos side, float dx, const platform::Ref<platform::GameObject>& parent) {
  // The move is relative to the current x, so a repeated request for the same side must be dropped
  // or the container would drift: from x 200, left goes to -100, and a second left would reach
  // -400.
  if (_coinBarPos == side) return;
  _coinBarPos = side;
  platform::GameObject* container = _coinContainer.Get();
  if (!container) return;
  platform::Transform& t = container->transform();
  platform::TweenLocalMoveX(t, t.localPosition().x + dx, 0.75f)
      .SetSnapping(true)
      .SetEase(side == CoinBarPos::CoinBarLeft ? platform::Ease::OutBack : platform::Ease::InBack)
      .OnComplete([ref = _coinContainer, parent] {
        platform::Tweens::DelayedCall(0.1f, [ref, parent] {
          auto* c = ref.Get();
          auto* p = parent.Get();
          // After the slide and a 0.1 s pause, the container takes the side parent's exact
          // position, so the resting place comes from the scene and not from the summed offsets.
          if (c && p) c->transform().SetPosition(p->transform().position());
        });
      });
}

void CurrencyElement::TweenLeftCoinView() { TweenSide(CoinBarPos::CoinBarLeft, -300, _tweenLeftParent); }
void CurrencyElement::TweenRightCoinView() { TweenSide(CoinBarPos::CoinBarRight, 300, _tweenRightParent); }

void CurrencyElement::CheckPauseMoney() {
  const int32_t pending = PlayerData::OnPauseCollectedMoney();
  platform::Log::Info("PLAYERDATA INSTANCE ON PAUSE MONEY: " + std::to_string(pending));
  if (pending == 0) return;
  // Added wide and held at the int range, so a large pending amount never wraps.
  const int64_t sum = static_cast<int64_t>(PlayerData::CurrencyAmount()) + pending;
  // With a balance of 2147483000 and 1000 pending, the sum 2147484000 is stored as 2147483647. The
  // lower bound matters because a negative pending amount also gets this far.
  PlayerData::SetCurrencyAmount(static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
  platform::Log::Info("INSIDE CHECK MONEY IF");
  // Cleared once credited, so the next call returns early instead of adding the same money again.
  PlayerData::SetOnPauseCollectedMoney(0);
  if (auto* money = CpiTemplate::Game::Scripts::Views::Elements::MoneyElement::Instance()) money->DoScaleTween();
}

}  // namespace Game::Scripts::Views::Elements
