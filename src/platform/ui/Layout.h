#pragma once
// Vertical layout: a group places its shown children top to bottom in sibling order, with
// padding and spacing, each at its preferred height; hidden children and children that ignore
// layout are skipped. Layouts rebuild once per frame before drawing, or at once through
// ForceRebuildNow.

#include <cstdint>

#include "platform/scene/Registry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::ui {

struct RectOffset {
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  static void Fields(FieldList<RectOffset>& f) {
    f.Field("left", &RectOffset::left);
    f.Field("right", &RectOffset::right);
    f.Field("top", &RectOffset::top);
    f.Field("bottom", &RectOffset::bottom);
  }
};

// A child's own wishes in a layout.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minHeight = -1;
  float preferredHeight = -1;  // -1: the child's own height
};

class VerticalLayoutGroup : public Component {
 public:
  VerticalLayoutGroup();
  ~VerticalLayoutGroup() override;

  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;

  // Places the children now; returns the height the group needs.
  float Rebuild();
  float preferredHeight() const { return preferred_; }
  // Rebuilds the groups at and below `root`, innermost first.
  static void ForceRebuildNow(RectTransform& root);
  // Every shown group in the scene (the per-frame step).
  static void RebuildAll();

 private:
  float preferred_ = 0;
};

// Sizes its rectangle's height to the preferred height of the layout group on it.
enum class FitMode { Unconstrained = 0, PreferredSize = 2 };
class ContentSizeFitter : public Component {
 public:
  FitMode verticalFit = FitMode::Unconstrained;
};

// The height an element wants in a layout.
float PreferredHeightOf(const GameObject& child);

}  // namespace platform::ui
