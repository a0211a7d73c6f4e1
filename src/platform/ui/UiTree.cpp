/*
 * Flattens the canvas trees into one list of graphics in draw order. CollectUi picks the shown
 * root and override-sorting canvases, sorts them, and starts a Walker on each. The Walker goes
 * down depth first, passing frame, clip, opacity and pointer blocking by value or const reference,
 * so one branch's changes don't reach its siblings.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {

COLONY_COMPONENT(CanvasGroup, "Platform.UI", [](auto& f) {
  f.Field("alpha", &CanvasGroup::alpha);
  f.Field("interactable", &CanvasGroup::interactable);
  f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
});
COLONY_COMPONENT_NOFIELDS(RectMask2D, "Platform.UI");

namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  // No value means unclipped, while a rectangle of zero size means fully clipped. Rectangles
  // 0..100 and 80..180 on x give x 80, width 20; disjoint ones give width 0, not a negative width.
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walker {
  std::vector<UiItem>& out;
  Canvas* canvas;
  int32_t order;

  void Visit(GameObject& obj, const RectFrame& frame, std::optional<Rect> clip, float opacity, bool blocks) {
    // Groups are applied in a pass of their own before graphics are collected, so a group also
    // affects graphics on its own object, whatever the component order. Nested alphas multiply:
    // 0.5 inside 0.5 gives 0.25.
    for (const auto& c : obj.components()) {
      if (!c->enabled() || c->pendingDestroy()) continue;
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
        opacity *= Mathf::Clamp01(g->alpha);
        blocks = blocks && g->blocksRaycasts;
      }
    }
    if (auto* mask = obj.GetComponent<RectMask2D>(); mask && mask->enabled()) clip = Intersect(clip, frame.world());
    for (const auto& c : obj.components()) {
      if (!c->enabled() || c->pendingDestroy()) continue;
      if (auto* g = dynamic_cast<Graphic*>(c.get())) out.push_back(UiItem{g, canvas, frame, order, clip, opacity, blocks});
    }
    for (Transform* child : obj.transform().children()) {
      GameObject& co = child->gameObject();
      if (!co.activeSelf() || co.pendingDestroy()) continue;
      if (auto* cc = co.GetComponent<Canvas>(); cc && cc->overrideSorting) continue;  // drawn as its own root
      auto* r = co.GetComponent<RectTransform>();
      Visit(co, r ? r->ChildFrame(frame) : frame, clip, opacity, blocks);
    }
  }
};

}  // namespace

std::vector<UiItem> CollectUi() {
  std::vector<UiItem> items;
  std::vector<Canvas*> roots;
  for (Canvas* c : Scene::FindObjectsOfType<Canvas>())
    if (c->enabled() && (c->isRootCanvas() || c->overrideSorting) && c->IsShown()) roots.push_back(c);
  // The stable sort keeps canvases of equal order in the sequence in which they were found.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->EffectiveSortingOrder() < b->EffectiveSortingOrder(); });
  for (Canvas* c : roots) {
    Walker w{items, c, c->EffectiveSortingOrder()};
    auto* r = c->GetComponent<RectTransform>();
    RectFrame frame = r ? r->Frame() : c->RootFrame();
    // A sub-canvas inherits the clipping and fading of the tree above it.
    std::optional<Rect> clip;
    float opacity = 1;
    bool blocks = true;
    if (!c->isRootCanvas()) {
      // Starts at the parent because Visit applies the canvas object's own group and mask;
      // including them here would fade it twice.
      for (Transform* p = c->transform().parent(); p; p = p->parent()) {
        if (auto* g = p->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) {
          opacity *= Mathf::Clamp01(g->alpha);
          blocks = blocks && g->blocksRaycasts;
        }
        if (auto* m = p->gameObject().GetComponent<RectMask2D>(); m && m->enabled())
          clip = Intersect(clip, FrameOf(*p).world());
      }
    }
    w.Visit(c->gameObject(), frame, clip, opacity, blocks);
  }
  return items;
}

}  // namespace platform::ui
