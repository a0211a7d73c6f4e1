/*
 * Runs a burst of coins as a chain of tweens. Move resets the coins and starts one spread tween
 * per coin; the end of a spread calls Fly, and the end of a flight calls Arrived, which hides the
 * coin and reports the first and last slots. The coin's index in _coins is passed along the chain,
 * so the list should keep its order while a burst runs.
 */
#include "screens/elements/MovingCoinAnimator.h"

#include "platform/core/Random.h"
#include "platform/scene/Registry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace Game::Scripts::Views::Elements {

COLONY_COMPONENT(MovingCoinAnimator, "Game.Scripts.Views.Elements", [](auto& f) {
  f.Field("_coins", &MovingCoinAnimator::_coins);
  f.Field("_targetPosition", &MovingCoinAnimator::_targetPosition);
  f.Field("_targetPositionOffset", &MovingCoinAnimator::_targetPositionOffset);
});

namespace {
constexpr float kSpreadSeconds = 0.5f;
constexpr float kStagger = 0.05f;
constexpr float kFlyDelay = 0.2f;
constexpr float kFlySeconds = 1.0f;

platform::ui::RectTransform* RectOf(platform::GameObject* o) {
  return o ? o->GetComponent<platform::ui::RectTransform>() : nullptr;
}

// A tween of a coin's place, in its parent's units or in canvas units.
platform::Tween TweenPlace(platform::ui::RectTransform& rect, platform::Vector2 end, float seconds, bool canvasUnits) {
  // The tween may outlive the coin, so both callbacks go through this Ref and do nothing useful
  // once the coin is gone.
  platform::Ref<platform::ui::RectTransform> ref(&rect);
  return platform::Tweens::To<platform::Vector2>(
             [ref, canvasUnits] {
               if (!ref) return platform::Vector2();
               return canvasUnits ? ref->position() : ref->localPosition();
             },
             [ref, canvasUnits](platform::Vector2 v) {
               if (!ref) return;
               if (canvasUnits)
                 ref->SetPosition(v);
               else
                 ref->SetLocalPosition(v);
             },
             end, seconds)
      .SetTarget(rect);
}
}  // namespace

void MovingCoinAnimator::Start() {
  for (const auto& coin : _coins)
    if (auto* o = coin.Get()) o->SetActive(false);
}

void MovingCoinAnimator::SetTargetPosition(const platform::GameObject& target) {
  auto* to = RectOf(_targetPosition.Get());
  auto* from = target.GetComponent<platform::ui::RectTransform>();
  if (to && from) to->SetPosition(from->position());
}

// Reports depend on the slot, not on a count of arrivals, so slot 0 and the last slot need a
// living coin with a RectTransform.
void MovingCoinAnimator::Move(std::function<void()> onFirstCoinCollected, std::function<void()> onLastCoinCollected) {
  for (const auto& coin : _coins) {
    platform::GameObject* o = coin.Get();
    if (!o) continue;
    if (auto* rect = RectOf(o)) rect->SetLocalPosition({0, 0});
    o->transform().SetLocalScale(platform::Vector3(1, 1, 1));
  }
  _firstCoinCollected = std::move(onFirstCoinCollected);
  _lastCoinCollected = std::move(onLastCoinCollected);
  platform::Random& random = platform::Random::Shared();
  for (size_t i = 0; i < _coins.size(); ++i) {
    platform::GameObject* o = _coins[i].Get();
    auto* rect = RectOf(o);
    if (!rect) continue;
    const platform::Vector2 spread(static_cast<float>(random.Range(-150, 150)), static_cast<float>(random.Range(-150, 150)));
    o->SetActive(true);
    platform::Ref<MovingCoinAnimator> self(this);
    // Coin i waits 0.05 * (i + 1) s, spreads for 0.5 s, waits 0.2 s and flies for 1 s: coin 0
    // lands after about 1.75 s, coin 9 after about 2.2 s. The equal later steps keep the slots in
    // order.
    TweenPlace(*rect, spread, kSpreadSeconds, false)
        .SetDelay(kStagger * static_cast<float>(i + 1))
        .OnComplete([self, i] {
          if (auto* animator = self.Get()) animator->Fly(i);
        });
  }
}

void MovingCoinAnimator::Fly(size_t index) {
  duration = kFlySeconds;
  if (index >= _coins.size()) return;
  auto* rect = RectOf(_coins[index].Get());
  if (!rect) return;
  // Without a target the coin moves just by the offset from where it stands. Canvas units are
  // needed here because coin and target can have different parents.
  platform::Vector2 end = rect->position();
  if (auto* target = RectOf(_targetPosition.Get())) end = target->position();
  end += platform::Vector2(_targetPositionOffset.x, _targetPositionOffset.y);
  platform::Ref<MovingCoinAnimator> self(this);
  TweenPlace(*rect, end, duration, true)
      .SetEase(platform::Ease::InSine)
      .SetDelay(kFlyDelay)
      .OnComplete([self, index] {
        if (auto* animator = self.Get()) animator->Arrived(index);
      });
}

void MovingCoinAnimator::Arrived(size_t index) {
  if (index >= _coins.size()) return;
  if (platform::GameObject* o = _coins[index].Get()) {
    o->SetActive(false);
    if (auto* rect = RectOf(o)) platform::Tweens::Kill(*rect);
  }
  // Copies: an action may start a new burst that replaces them.
  if (index == 0 && _firstCoinCollected) {
    auto first = _firstCoinCollected;
    first();
  }
  // With a single coin both conditions hold for index 0, so both actions run, the first one before
  // the last.
  if (index + 1 == _coins.size() && _lastCoinCollected) {
    auto last = _lastCoinCollected;
    last();
  }
}

}  // namespace Game::Scripts::Views::Elements
