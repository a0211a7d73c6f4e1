#include "platform/input/Screen.h"

#include <algorithm>

namespace platform {

void Screen::SetSize(int32_t width, int32_t height) {
  width = std::max<int32_t>(width, 1);
  height = std::max<int32_t>(height, 1);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Resized.Raise(width, height);
}

void Screen::Reset() {
  width_ = 720;
  height_ = 1280;
  dpi_ = 96;
}

}  // namespace platform
