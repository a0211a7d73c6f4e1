#pragma once
// The UI's frame step (in the loop's render phase): rebuild layouts, then, when a window is
// attached, record every canvas into the draw list and hand it to the window's drawer. Headless
// the step lays out only. Also the helpers that build elements in code.

#include <functional>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

namespace platform::ui {

class UiSystem {
 public:
  // Installs the frame step (once; tests and the program call it at start-up).
  static void Install();
  // Lays out and, with a drawer set, records and draws. Runs in the render phase.
  static void Frame();
  // Records the UI into `list` (for the window and for tests).
  static void Record(UiDrawList& list);
  // The window's drawer of a recorded list (set by the window integration; empty headless).
  static void SetDrawer(std::function<void(UiDrawList&)> drawer);
  static bool HasDrawer();

  // A screen canvas object with its rectangle.
  static Canvas& CreateCanvas(const std::string& name, int32_t sortingOrder = 0);
  // A UI object with a rectangle under `parent` (size, anchored at the parent's centre).
  static RectTransform& CreateElement(const std::string& name, Transform* parent, Vector2 size = {100, 100},
                                      Vector2 anchoredPosition = {});
  template <class T>
  static T& Create(const std::string& name, Transform* parent, Vector2 size = {100, 100}, Vector2 anchored = {}) {
    RectTransform& r = CreateElement(name, parent, size, anchored);
    return *r.gameObject().AddComponent<T>();
  }
};

}  // namespace platform::ui
