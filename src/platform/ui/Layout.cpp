/*
 * Stacks the children of vertical groups by writing their anchors, size and anchored position, and
 * records the height each group needs. A parent group reads that recorded height through
 * PreferredHeightOf, so nested groups must be rebuilt before the groups around them; both
 * ForceRebuildNow and RebuildAll keep to this order. Groups add themselves to a shared list when
 * constructed and leave it when destroyed.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform::ui {

COLONY_COMPONENT(LayoutElement, "Platform.UI", [](auto& f) {
  f.Field("ignoreLayout", &LayoutElement::ignoreLayout);
  f.Field("minHeight", &LayoutElement::minHeight);
  f.Field("preferredHeight", &LayoutElement::preferredHeight);
});
COLONY_COMPONENT(VerticalLayoutGroup, "Platform.UI", [](auto& f) {
  f.Field("padding", &VerticalLayoutGroup::padding);
  f.Field("spacing", &VerticalLayoutGroup::spacing);
  f.Field("childAlignment", &VerticalLayoutGroup::childAlignment);
  f.Field("childControlWidth", &VerticalLayoutGroup::childControlWidth);
  f.Field("childControlHeight", &VerticalLayoutGroup::childControlHeight);
  f.Field("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth);
});

namespace {

// Every group in existence, in creation order, so the per-frame step never scans the scene.
std::vector<VerticalLayoutGroup*>& Groups() {
  // Allocated once and never freed, so a group destroyed while the program exits can still take
  // itself off the list.
  static auto* groups = new std::vector<VerticalLayoutGroup*>();
  return *groups;
}

}  // namespace

VerticalLayoutGroup::VerticalLayoutGroup() { Groups().push_back(this); }

VerticalLayoutGroup::~VerticalLayoutGroup() {
  auto& groups = Groups();
  groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
}

COLONY_COMPONENT(ContentSizeFitter, "Platform.UI", [](auto& f) { f.Field("verticalFit", &ContentSizeFitter::verticalFit); });

// The first source that applies wins: an enabled LayoutElement's preferred height, a nested
// group's height from its last Rebuild, the text's height, then the current rectangle. The minimum
// applies on top of any of them: preferred 30 with minimum 44 gives 44.
float PreferredHeightOf(const GameObject& child) {
  float h = -1;
  if (auto* le = child.GetComponent<LayoutElement>(); le && le->enabled() && le->preferredHeight >= 0)
    h = le->preferredHeight;
  else if (auto* g = child.GetComponent<VerticalLayoutGroup>(); g && g->enabled())
    h = g->preferredHeight();
  else if (auto* t = child.GetComponent<Text>(); t && t->enabled())
    h = t->preferredHeight();
  else if (auto* r = child.GetComponent<RectTransform>())
    h = r->rect().height;
  if (auto* le = child.GetComponent<LayoutElement>(); le && le->enabled() && le->minHeight >= 0) h = std::max(h, le->minHeight);
  return std::max(h, 0.0f);
}

float VerticalLayoutGroup::Rebuild() {
  auto* self = GetComponent<RectTransform>();
  float cursor = static_cast<float>(padding.top);
  // Only the column of the alignment counts here: 0 left, 1 centre, 2 right.
  int col = static_cast<int>(childAlignment) % 3;
  int placed = 0;
  for (Transform* t : transform().children()) {
    GameObject& child = t->gameObject();
    if (!child.activeSelf()) continue;
    auto* r = child.GetComponent<RectTransform>();
    if (!r) continue;
    if (auto* le = child.GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    // Spacing goes between placed children, so skipped ones leave no gap.
    if (placed++ > 0) cursor += spacing;
    float h = childControlHeight ? PreferredHeightOf(child) : r->rect().height;
    float l = static_cast<float>(padding.left), rt = static_cast<float>(padding.right);
    if (childControlWidth && childForceExpandWidth) {
      r->anchorMin.x = 0;
      r->anchorMax.x = 1;
      // With padding 10 left and 20 right in a 200 wide group, the width is 200 - 30 = 170. For a
      // central pivot the position is 10 - 15 = -5, which puts the left edge at 100 - 5 - 85 = 10.
      r->sizeDelta.x = -(l + rt);
      r->anchoredPosition.x = l - r->pivot.x * (l + rt);
    } else {
      // Must be read before the anchors change, because rect() derives the width from them.
      float w = r->rect().width;
      float ax = col == 0 ? 0.0f : (col == 1 ? 0.5f : 1.0f);
      r->anchorMin.x = r->anchorMax.x = ax;
      r->sizeDelta.x = w;  // keeps the width it had under its old anchors
      r->anchoredPosition.x = col == 0 ? l + r->pivot.x * w
                                       : (col == 1 ? (l - rt) / 2 + (r->pivot.x - 0.5f) * w : -rt - (1 - r->pivot.x) * w);
    }
    r->anchorMin.y = r->anchorMax.y = 1;
    r->sizeDelta.y = h;
    // Children hang from the top edge, and y points up, so offsets are negative. With the cursor
    // at 10, height 40 and a central pivot, the pivot goes to -30 and the top edge to -10.
    r->anchoredPosition.y = -cursor - (1 - r->pivot.y) * h;
    cursor += h;
  }
  preferred_ = cursor + static_cast<float>(padding.bottom);
  // Resizing after placement is fine for the vertical offsets, since they are measured from the
  // group's top edge.
  if (auto* fitter = GetComponent<ContentSizeFitter>(); fitter && fitter->enabled() && self &&
                                                         fitter->verticalFit == FitMode::PreferredSize)
    self->SetSizeWithCurrentAnchors(1, preferred_);
  return preferred_;
}

void VerticalLayoutGroup::ForceRebuildNow(RectTransform& root) {
  // Innermost first, so a group sees its nested groups' heights.
  std::function<void(Transform&)> visit = [&](Transform& t) {
    for (Transform* c : t.children())
      if (c->gameObject().activeSelf()) visit(*c);
    if (auto* g = t.gameObject().GetComponent<VerticalLayoutGroup>(); g && g->enabled()) g->Rebuild();
  };
  visit(root.transform());
}

void VerticalLayoutGroup::RebuildAll() {
  // The shown, enabled groups of the scene (never those of templates).
  std::vector<VerticalLayoutGroup*> groups;
  for (VerticalLayoutGroup* g : Groups())
    if (g->isActiveAndEnabled() && !g->gameObject().isTemplate()) groups.push_back(g);
  // Deepest first.
  auto depth = [](const Component* c) {
    int d = 0;
    for (Transform* p = c->transform().parent(); p; p = p->parent()) ++d;
    return d;
  };
  // Equal depths keep creation order. Deeper groups come first so that their recorded heights are
  // current when an outer group reads them.
  std::stable_sort(groups.begin(), groups.end(),
                   [&](VerticalLayoutGroup* a, VerticalLayoutGroup* b) { return depth(a) > depth(b); });
  for (auto* g : groups) g->Rebuild();
}

}  // namespace platform::ui
