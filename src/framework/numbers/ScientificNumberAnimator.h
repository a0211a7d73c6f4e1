#pragma once
// Counts a shown big number up or down to a new value over some seconds of game time, writing
// the formatted value to a text each frame. The routine runs on the text's component, so it
// stops with it.
//
// A count-up replaced by a newer one never completes itself; its completion handler stays
// subscribed to UpdateComplete and runs when a later count-up completes.

#include <functional>
#include <string>

#include "framework/numbers/ScientificFloatExtensions.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routines/Scheduler.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace Plix::FloatingPoint {

class ScientificNumberAnimator {
 public:
  using TextSetter = std::function<void(const std::string&)>;

  // Beautify(value, 2).
  static std::string DefaultFormatter(const ScientificFloat& value);

  // Binds to the text (its component hosts the routine, `setText` writes it), keeps the value and
  // writes it formatted at once.
  ScientificNumberAnimator(platform::Component& text, TextSetter setText, ScientificFloat value,
                           ScientificFloatFormatter formatter = {});
  // Writes into a UI text.
  ScientificNumberAnimator(platform::ui::Text& text, ScientificFloat value, ScientificFloatFormatter formatter = {});
  ~ScientificNumberAnimator();
  ScientificNumberAnimator(const ScientificNumberAnimator&) = delete;
  ScientificNumberAnimator& operator=(const ScientificNumberAnimator&) = delete;

  ScientificFloat Value;
  ScientificFloatFormatter Formatter;
  platform::Event<> UpdateComplete;

  void SetFormat(ScientificFloatFormatter formatter);
  const ScientificFloat& GetValue() const { return Value; }
  // Counts the shown value to `to` over `timer` seconds of game time, then calls onComplete.
  void UpdateValue(const ScientificFloat& to, float timer = 0.5f, std::function<void()> onComplete = {});
  // Raises UpdateComplete.
  void Dispose();

 private:
  platform::Routine CountTo(ScientificFloat to, ScientificFloat difference, float timer);
  void SetText();

  platform::Ref<platform::Component> text_;
  TextSetter setText_;
  platform::RoutineHandle routine_;
};

}  // namespace Plix::FloatingPoint
