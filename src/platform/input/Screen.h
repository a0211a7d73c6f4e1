#pragma once
// The screen: the window's drawable size in pixels and its dots per inch. Headless it is a
// 720 × 1280 portrait phone at 96 dpi unless a test sets otherwise.

#include <cstdint>

#include "platform/core/Event.h"

namespace platform {

class Screen {
 public:
  static int32_t width() { return width_; }
  static int32_t height() { return height_; }
  // Dots per inch; 96 where the display does not say. 0 is allowed (a test may set it).
  static float dpi() { return dpi_; }

  // Set by the window (and tests). A change of size raises Resized(width, height).
  static void SetSize(int32_t width, int32_t height);
  static void SetDpi(float dpi) { dpi_ = dpi < 0 ? 0 : dpi; }

  // The resolution the game asks for. The window never switches modes: it draws the 3D view at
  // this size and scales it to the drawable (renderScale). Headless it is only recorded.
  static void SetResolution(int32_t width, int32_t height, bool fullScreen);
  // The asked resolution; 0 × 0 until one is asked.
  static int32_t resolutionWidth() { return resolutionWidth_; }
  static int32_t resolutionHeight() { return resolutionHeight_; }
  static bool fullScreen() { return fullScreen_; }
  // The 3D view's scale against the drawable, in (0, 1]: 1 until a smaller resolution is asked.
  static float renderScale();
  static inline Event<int32_t, int32_t> Resized;

  static void Reset();

 private:
  static inline int32_t width_ = 720;
  static inline int32_t height_ = 1280;
  static inline float dpi_ = 96;
  static inline int32_t resolutionWidth_ = 0;
  static inline int32_t resolutionHeight_ = 0;
  static inline bool fullScreen_ = false;
};

}  // namespace platform
