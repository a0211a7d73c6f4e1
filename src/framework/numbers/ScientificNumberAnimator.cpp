/*
 * Counts a displayed number toward a target over a given time. UpdateValue subscribes the
 * completion callback and starts CountTo as a coroutine on the text component; CountTo moves Value
 * a step per frame, refreshes the text, and raises UpdateComplete at the end. Dispose raises the
 * same event without waiting for the count.
 */
#include "framework/numbers/ScientificNumberAnimator.h"

#include <memory>

#include "platform/core/Time.h"

namespace Plix::FloatingPoint {

std::string ScientificNumberAnimator::DefaultFormatter(const ScientificFloat& value) {
  return Extensions::Beautify(value, 2);
}

ScientificNumberAnimator::ScientificNumberAnimator(platform::Component& text, TextSetter setText, ScientificFloat value,
                                                   ScientificFloatFormatter formatter)
    : Value(value), Formatter(formatter ? std::move(formatter) : DefaultFormatter), text_(text),
      setText_(std::move(setText)) {
  SetText();
}

ScientificNumberAnimator::ScientificNumberAnimator(platform::ui::Text& text, ScientificFloat value,
                                                   ScientificFloatFormatter formatter)
    : ScientificNumberAnimator(
          text,
          [label = platform::Ref<platform::ui::Text>(text)](const std::string& shown) {
            if (auto* t = label.Get()) t->text = shown;
          },
          std::move(value), std::move(formatter)) {}

// The coroutine works on this object's members, so it has to stop before they are destroyed.
ScientificNumberAnimator::~ScientificNumberAnimator() { routine_.Stop(); }

void ScientificNumberAnimator::SetText() {
  if (setText_) setText_(Formatter(Value));
}

void ScientificNumberAnimator::SetFormat(ScientificFloatFormatter formatter) {
  Formatter = formatter ? std::move(formatter) : DefaultFormatter;
  SetText();
}

void ScientificNumberAnimator::UpdateValue(const ScientificFloat& to, float timer, std::function<void()> onComplete) {
  ScientificFloat difference = to - Value;
  // Shared because the handler needs its own token, which exists only once Subscribe has returned.
  auto token = std::make_shared<platform::EventToken>();
  *token = UpdateComplete.Subscribe([this, token, onComplete = std::move(onComplete)] {
    UpdateComplete.Unsubscribe(*token);
    if (onComplete) onComplete();
  });
  routine_.Stop();
  routine_ = {};
  platform::Component* host = text_.Get();
  if (!host) return;
  routine_ = host->StartCoroutine(CountTo(to, difference, timer));
}

// Takes its arguments by value, since the coroutine outlives the call that supplied the
// references.
platform::Routine ScientificNumberAnimator::CountTo(ScientificFloat to, ScientificFloat difference, float timer) {
  const float total = timer;
  while (timer > 0) {
    co_yield platform::NextFrame();
    float frame = platform::Time::deltaTime();
    timer -= frame;
    // Each frame adds its share of the whole difference: 0.5 s of a 2 s count toward +100 adds 25.
    // The last frame can overshoot, so the exact target is stored after the loop.
    Value = Value + difference * ScientificFloat(frame / total);
    SetText();
  }
  Value.SetPrefix(to.Prefix());
  Value.SetPower(to.Power());
  SetText();
  // Cleared before the event, so a callback that starts a new count does not have its routine
  // overwritten here.
  routine_ = {};
  UpdateComplete.Raise();
}

void ScientificNumberAnimator::Dispose() { UpdateComplete.Raise(); }

}  // namespace Plix::FloatingPoint
