#pragma once
// Colour helpers.

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace Game::Scripts::Helpers {

class ColorExtensions {
 public:
  // The same colour with its alpha replaced.
  static platform::Color Alpha(platform::Color color, float alpha) {
    color.a = alpha;
    return color;
  }

  // A sequence that colours the text along the gradient's colour keys over `duration` seconds: a
  // first key at time 0 is applied at once, every other key is a linear colour tween appended in
  // key order lasting its share of the duration, and the last one lasts whatever remains. The
  // sequence is bound to the text.
  static platform::Sequence DOGradientColor(platform::ui::Graphic& text, const platform::Gradient& gradient,
                                            float duration);
};

}  // namespace Game::Scripts::Helpers
