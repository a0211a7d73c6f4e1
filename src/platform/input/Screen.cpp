/*
 * Keeps the window's size and the resolution asked for, and derives the 3D view's scale from the
 * two.
 */
#include "platform/input/Screen.h"

#include <algorithm>

namespace platform {

void Screen::SetSize(int32_t width, int32_t height) {
  width = std::max<int32_t>(width, 1);
  height = std::max<int32_t>(height, 1);
  // Compared after clamping to 1, so repeated zero sizes raise Resized once at most.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Resized.Raise(width, height);
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullScreen) {
  resolutionWidth_ = std::max<int32_t>(width, 1);
  resolutionHeight_ = std::max<int32_t>(height, 1);
  fullScreen_ = fullScreen;
}

float Screen::renderScale() {
  if (resolutionWidth_ <= 0 || resolutionHeight_ <= 0) return 1.0f;
  // The tighter axis decides: 540 × 960 asked on 720 × 1280 gives 0.75. Larger requests stop at 1.
  const float scale = std::min(static_cast<float>(resolutionWidth_) / static_cast<float>(width_),
                               static_cast<float>(resolutionHeight_) / static_cast<float>(height_));
  return std::clamp(scale, 0.05f, 1.0f);
}

void Screen::Reset() {
  width_ = 720;
  height_ = 1280;
  dpi_ = 96;
  resolutionWidth_ = 0;
  resolutionHeight_ = 0;
  fullScreen_ = false;
}

}  // namespace platform
