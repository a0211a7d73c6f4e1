/*
 * Turns a gradient's colour keys into a chain of tweens on one graphic, reading key times as
 * fractions of the whole duration.
 */
#include "framework/numbers/ColorExtensions.h"

#include "platform/ui/UiTweens.h"

namespace Game::Scripts::Helpers {

platform::Sequence ColorExtensions::DOGradientColor(platform::ui::Graphic& text, const platform::Gradient& gradient,
                                                    float duration) {
  platform::Sequence sequence = platform::Tweens::NewSequence();
  const auto& keys = gradient.colorKeys;
  float used = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const platform::Gradient::ColorKey& key = keys[i];
    if (i == 0 && key.time <= 0) {
      text.color = key.color;
      continue;
    }
    // With keys at 0, 0.25 and 1 over 4 seconds, the second key's tween lasts 1 second and the
    // last takes the remaining 3.
    float length = i + 1 == keys.size() ? duration - used : duration * (i == 0 ? key.time : key.time - keys[i - 1].time);
    used += length;
    sequence.Append(platform::ui::TweenColor(text, key.color, length).SetEase(platform::Ease::Linear));
  }
  sequence.SetTarget(text);
  return sequence;
}

}  // namespace Game::Scripts::Helpers
