#pragma once
// Colour helpers.

#include "platform/core/Math.h"

namespace Game::Scripts::Helpers {

class ColorExtensions {
 public:
  // The same colour with its alpha replaced.
  static platform::Color Alpha(platform::Color color, float alpha) {
    color.a = alpha;
    return color;
  }
};

}  // namespace Game::Scripts::Helpers
