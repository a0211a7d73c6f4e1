#pragma once
// The rectangle of a UI element, kept on the element's scene object next to its transform: the
// transform gives the tree (parent, ordered children, sibling index), the scale and the z
// rotation; this component gives anchors, pivot, size and the anchored position.
//
// Canvas units have y up, with the root canvas's bottom-left corner at (0, 0). An element's
// anchors are fractions of its parent's rectangle; its pivot, a fraction of its own rectangle,
// sits `anchoredPosition` away from the anchor reference point; `sizeDelta` is the size beyond
// the anchors' span. Elements without this component pass their parent's rectangle on.

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform::ui {

// Position, rotation and scale that map an element's local rectangle into canvas units.
struct RectFrame {
  Vector2 offset;       // canvas position of the local origin (the pivot)
  Vector2 scale{1, 1};  // canvas units per local unit
  float angle = 0;      // degrees anticlockwise (z rotations of the element and its parents)
  Rect local;           // the rectangle around the pivot, local units

  Vector2 ToWorld(Vector2 p) const {
    Vector2 s{p.x * scale.x, p.y * scale.y};
    if (angle == 0) return offset + s;
    float r = angle * kDeg2Rad, c = std::cos(r), n = std::sin(r);
    return {offset.x + s.x * c - s.y * n, offset.y + s.x * n + s.y * c};
  }
  Vector2 ToLocal(Vector2 p) const {
    Vector2 d = p - offset;
    if (angle != 0) {
      float r = -angle * kDeg2Rad, c = std::cos(r), n = std::sin(r);
      d = {d.x * c - d.y * n, d.x * n + d.y * c};
    }
    return {scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? d.y / scale.y : 0};
  }
  // The canvas-space box around the (possibly rotated) rectangle.
  Rect world() const {
    Vector2 a = ToWorld({local.x, local.y}), b = ToWorld({local.xMax(), local.y});
    Vector2 c = ToWorld({local.x, local.yMax()}), d = ToWorld({local.xMax(), local.yMax()});
    float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    return {x0, y0, x1 - x0, y1 - y0};
  }
  bool Contains(Vector2 canvasPoint) const {
    Vector2 l = ToLocal(canvasPoint);
    return l.x >= local.x && l.x < local.xMax() && l.y >= local.y && l.y < local.yMax();
  }
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // Anchors and size together: a rectangle stretched over the whole parent.
  void Stretch();
  // Sets the size along an axis (0 x, 1 y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle around the pivot in local units (x, y are its bottom-left corner).
  Rect rect() const;
  // Where the pivot sits in the parent's local units (the 2D local position).
  Vector2 localPosition() const;
  void SetLocalPosition(Vector2 p);
  // The pivot in canvas units, and the rectangle in canvas units (rotation left aside).
  Vector2 position() const;
  void SetPosition(Vector2 canvasPoint);
  Rect WorldRect() const { return Frame().world(); }
  RectFrame Frame() const;

  // Re-parents keeping the canvas position when `worldPositionStays`.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // The nearest RectTransform above this one (null at a canvas root).
  RectTransform* ParentRect() const;

  // The frame of a child placed in `parent` (a frame of the parent's own rectangle).
  RectFrame ChildFrame(const RectFrame& parent) const;

 private:
  Vector2 AnchorReference(const Rect& parentLocal) const;
  Vector2 Size(const Rect& parentLocal) const;
};

// The frame of any object in a UI tree: its RectTransform's, or its parent's passed on.
RectFrame FrameOf(const Transform& t);

}  // namespace platform::ui
