/*
 * Computes UI rectangles from anchors, pivot and size, and converts positions between canvas units
 * and the parent's local units. Frame and FrameOf call each other up the tree until a root canvas
 * or the top object, then each ChildFrame builds on its parent's frame on the way back. No frame
 * is cached, so a changed anchor or parent shows in the next call, and each call costs a walk up
 * the tree.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/Registry.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {

COLONY_COMPONENT(RectTransform, "Platform.UI", [](auto& f) {
  f.Field("anchorMin", &RectTransform::anchorMin);
  f.Field("anchorMax", &RectTransform::anchorMax);
  f.Field("pivot", &RectTransform::pivot);
  f.Field("anchoredPosition", &RectTransform::anchoredPosition);
  f.Field("sizeDelta", &RectTransform::sizeDelta);
});

namespace {
// Without a parent the rectangle is empty, so anchors add nothing and the size is just sizeDelta.
Rect ParentLocalRect(const RectTransform& r) {
  const Transform* p = r.transform().parent();
  return p ? FrameOf(*p).local : Rect{};
}
}  // namespace

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

// The pivot also picks the point between the two anchors: with a parent from -100 to 100, anchors
// 0 and 1 and pivot 0.25, the reference is -50.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
  Vector2 aMin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
  Vector2 aMax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
  return {aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
}

Vector2 RectTransform::Size(const Rect& pr) const {
  return {(anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x, (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y};
}

// Solves Size for sizeDelta: a height of 150 with anchors spanning a 200 high parent stores -50.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect pr = ParentLocalRect(*this);
  if (axis == 0)
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * pr.width;
  else
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * pr.height;
}

Rect RectTransform::rect() const {
  Vector2 s = Size(ParentLocalRect(*this));
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::localPosition() const { return AnchorReference(ParentLocalRect(*this)) + anchoredPosition; }

void RectTransform::SetLocalPosition(Vector2 p) { anchoredPosition = p - AnchorReference(ParentLocalRect(*this)); }

RectFrame RectTransform::ChildFrame(const RectFrame& parent) const {
  Vector3 ls = transform().localScale();
  Vector2 size = Size(parent.local);
  RectFrame f;
  Vector2 lp = AnchorReference(parent.local) + anchoredPosition;
  f.offset = parent.ToWorld(lp);
  f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
  float z = transform().localEulerAngles().z;
  // Brings angles above 180 to their negative equivalent, such as 350 to -10.
  if (z > 180) z -= 360;
  // Tiny angles become exactly 0, so an unrotated tree takes the branch of ToWorld and ToLocal
  // that needs no sine or cosine.
  f.angle = parent.angle + (std::fabs(z) < 1e-4f ? 0.0f : z);
  f.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return f;
}

RectFrame RectTransform::Frame() const {
  // A root canvas sizes itself to the screen.
  if (auto* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return canvas->RootFrame();
  const Transform* p = transform().parent();
  RectFrame parent = p ? FrameOf(*p) : RectFrame{};
  return ChildFrame(parent);
}

Vector2 RectTransform::position() const { return Frame().offset; }

void RectTransform::SetPosition(Vector2 canvasPoint) {
  const Transform* p = transform().parent();
  RectFrame parent = p ? FrameOf(*p) : RectFrame{};
  SetLocalPosition(parent.ToLocal(canvasPoint));
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
  // Read before the move, because the canvas position depends on the parent. Without
  // worldPositionStays the anchored position is kept and the element lands wherever the new parent
  // puts it.
  Vector2 before = position();
  transform().SetParent(parent, false);
  if (worldPositionStays) SetPosition(before);
}

RectTransform* RectTransform::ParentRect() const {
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (auto* r = p->gameObject().GetComponent<RectTransform>()) return r;
  return nullptr;
}

// Objects without a RectTransform add no scale or rotation of their own; the parent's frame passes
// through unchanged.
RectFrame FrameOf(const Transform& t) {
  if (auto* r = t.gameObject().GetComponent<RectTransform>()) return r->Frame();
  return t.parent() ? FrameOf(*t.parent()) : RectFrame{};
}

}  // namespace platform::ui
