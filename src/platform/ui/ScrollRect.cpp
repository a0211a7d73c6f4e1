/*
 * Turns drag steps and leftover speed into movement of the content rectangle. OnDrag and
 * LateUpdate both go through MoveContent, which drops the disabled axes, lets ClampOffset limit
 * the step, shifts anchoredPosition and raises onValueChanged. OnDrag also keeps a smoothed
 * velocity_, which LateUpdate spends once dragging_ is false.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {

COLONY_COMPONENT(ScrollRect, "Platform.UI", [](auto& f) {
  f.Field("content", &ScrollRect::content);
  f.Field("viewport", &ScrollRect::viewport);
  f.Field("horizontal", &ScrollRect::horizontal);
  f.Field("vertical", &ScrollRect::vertical);
  f.Field("movementType", &ScrollRect::movementType);
  f.Field("inertia", &ScrollRect::inertia);
  f.Field("decelerationRate", &ScrollRect::decelerationRate);
  f.Field("onValueChanged", &ScrollRect::onValueChanged);
});

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

Vector2 ScrollRect::ClampOffset(Vector2 d) const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v || movementType == MovementType::Unrestricted) return d;
  Rect cr = c->WorldRect(), vr = v->WorldRect();
  auto axis = [](float cMin, float cMax, float vMin, float vMax, float delta, bool alignLow) {
    float nMin = cMin + delta, nMax = cMax + delta;
    if (cMax - cMin <= vMax - vMin) {
      // Shorter than the viewport: pinned to the top (vertical) or the left (horizontal).
      return alignLow ? vMin - cMin : vMax - cMax;
    }
    // The step is cut so that the edges meet: content 0..300 in a viewport 100..200 with a delta
    // of 150 would start at 150, so 100 is returned.
    if (nMin > vMin) return vMin - cMin;
    if (nMax < vMax) return vMax - cMax;
    return delta;
  };
  return {axis(cr.x, cr.xMax(), vr.x, vr.xMax(), d.x, true), axis(cr.y, cr.yMax(), vr.y, vr.yMax(), d.y, false)};
}

void ScrollRect::MoveContent(Vector2 d) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  Vector2 world = ClampOffset(d);
  // ClampOffset may return a correction on an axis that was given 0, for example to pin short
  // content, so disabled axes are cleared again.
  if (!horizontal) world.x = 0;
  if (!vertical) world.y = 0;
  if (world.x == 0 && world.y == 0) return;
  // Canvas units to the content parent's local units.
  Transform* p = c->transform().parent();
  RectFrame pf = p ? FrameOf(*p) : RectFrame{};
  Vector2 local = pf.ToLocal(pf.offset + world);
  c->anchoredPosition += local;
  onValueChanged.Invoke(c->anchoredPosition);
}

void ScrollRect::OnBeginDrag(PointerEventData*) {
  dragging_ = true;
  velocity_ = {};
  dragMoved_ = {};
  dragTime_ = Time::unscaledTime();
}

void ScrollRect::OnDrag(PointerEventData* e) {
  if (!e || !dragging_) return;
  Canvas* canvas = CanvasOf(transform());
  float s = canvas ? canvas->ScaleFactor() : 1;
  Vector2 d = e->delta / s;
  MoveContent(d);
  double now = Time::unscaledTime();
  double dt = now - dragTime_;
  // Blends halfway towards the newest speed: from rest, 10 units in 0.02 s give 250 units per
  // second. The check avoids dividing by a tiny time.
  if (dt > 1e-4) velocity_ = Vector2::Lerp(velocity_, d / static_cast<float>(dt), 0.5f);
  dragTime_ = now;
}

void ScrollRect::OnEndDrag(PointerEventData*) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollRect::LateUpdate() {
  if (dragging_) return;
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0 || (velocity_.x == 0 && velocity_.y == 0)) return;
  MoveContent(velocity_ * dt);
  // The power makes the slowdown independent of the frame rate: two half-second steps multiply to
  // the same factor as one full second.
  velocity_ *= std::pow(decelerationRate, dt);
  if (velocity_.magnitude() < 1) velocity_ = {};
}

}  // namespace platform::ui
