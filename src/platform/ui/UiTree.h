#pragma once
// Walking the UI: every shown graphic in draw order (canvases by sorting order, then tree
// order: parent first, children by sibling index), with its frame, clip rectangle and opacity.
// Drawing goes front to back through this list; hit-testing goes back to front.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

class Canvas;

// Fades a subtree and can stop it from taking the pointer.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Clips the drawing and the pointer of its subtree to its rectangle (scroll viewports).
class RectMask2D : public Component {};

struct UiItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  RectFrame frame;
  int32_t order = 0;
  std::optional<Rect> clip;  // canvas units
  float opacity = 1;
  bool blocksRaycasts = true;
};

// The shown graphics of every shown canvas, in draw order.
std::vector<UiItem> CollectUi();

}  // namespace platform::ui
