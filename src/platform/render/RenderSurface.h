#pragma once
// What a backend draws into: a surface with a current GL context whose drawable size it reads
// each frame and whose back buffer it shows. The runner's window is one.

namespace platform {

class RenderSurface {
 public:
  virtual ~RenderSurface() = default;
  // The drawable's size in pixels.
  virtual void DrawableSize(int& width, int& height) const = 0;
  // Shows the frame just drawn.
  virtual void Swap() = 0;
};

}  // namespace platform
