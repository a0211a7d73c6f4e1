#pragma once
// Drawn UI elements: the common base (colour, raycast target), images (a sprite from the
// procedural icon set, or a plain rectangle, with horizontal, vertical or radial fill) and raw
// images (a colour rectangle).

#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

class UiDrawList;

class Graphic : public Component {
 public:
  Color color = Color::white();
  // Whether the element takes the pointer (catches touches) where it is drawn.
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // A colour multiplied in at drawing (a button's state tint).
  Color tint = Color::white();

  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
  Rect WorldRect() const { return FrameOf(transform()).world(); }

  // Adds the element's drawing; `frame` places it, `opacity` multiplies the alpha.
  virtual void Draw(UiDrawList& list, const RectFrame& frame, float opacity) const;
  // Whether a canvas point over the element's rectangle takes the pointer.
  virtual bool Raycast(Vector2 canvasPoint, const RectFrame& frame) const;
};

// The scene-file fields every graphic has.
template <class T>
void GraphicFields(FieldList<T>& f) {
  f.template Field<Color>("color", &T::color);
  f.template Field<bool>("raycastTarget", &T::raycastTarget);
}

enum class ImageType { Simple = 0, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

class Image : public Graphic {
 public:
  // A name from the procedural icon set (Sprites); empty draws a plain rectangle.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 fills from the left, 1 from the right; vertical: 0 bottom, 1 top;
  // radial: 0 bottom, 1 right, 2 top, 3 left.
  int32_t fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void Draw(UiDrawList& list, const RectFrame& frame, float opacity) const override;
};

class RawImage : public Graphic {};

}  // namespace platform::ui
