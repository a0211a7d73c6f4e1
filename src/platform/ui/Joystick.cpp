/*
 * Passes pointer events in screen pixels to the stick, then moves the optional handle to the
 * stick's position converted to canvas units.
 */
#include "platform/ui/Joystick.h"

#include "platform/scene/Registry.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {

COLONY_COMPONENT(Joystick, "Platform.UI", [](auto& f) {
  f.Field("radius", &Joystick::radius);
  f.Field("deadZone", &Joystick::deadZone);
  f.Field("floating", &Joystick::floating);
  f.Field("handle", &Joystick::handle);
});

// Runs at each press, so changed settings take effect at the next one. A fixed stick also takes
// its centre afresh from the widget's pivot, which may have moved.
void Joystick::Configure() {
  stick_.radius = radius;
  stick_.deadZone = deadZone;
  stick_.floating = floating;
  if (!floating)
    if (auto* r = GetComponent<RectTransform>(); r && CanvasOf(transform()))
      stick_.centre = CanvasOf(transform())->CanvasToScreen(r->position());
}

void Joystick::OnPointerDown(PointerEventData* e) {
  if (!e) return;
  Configure();
  stick_.OnPointerDown(e->position);
  PlaceHandle();
}

void Joystick::OnDrag(PointerEventData* e) {
  if (!e) return;
  stick_.OnDrag(e->position);
  PlaceHandle();
}

// The event is not read, so a null one releases the stick too.
void Joystick::OnPointerUp(PointerEventData*) {
  stick_.OnPointerUp();
  PlaceHandle();
}

void Joystick::PlaceHandle() {
  RectTransform* h = handle.Get();
  Canvas* canvas = CanvasOf(transform());
  if (!h || !canvas) return;
  h->SetPosition(canvas->ScreenToCanvas(stick_.HandlePosition()));
}

}  // namespace platform::ui
