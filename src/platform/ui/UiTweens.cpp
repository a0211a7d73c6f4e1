/*
 * Builds tweens for single UI properties on top of one shared template. Each public function
 * supplies a getter and a setter, and Prop wraps them with a lifetime check and sets the component
 * as the tween's target.
 */
#include "platform/ui/UiTweens.h"

namespace platform::ui {
namespace {

// A tween of one property of a component, read and written through member access.
template <class C, class V, class Get, class Set>
Tween Prop(C& c, V end, float duration, Get get, Set set) {
  // The callbacks hold a Ref rather than the raw reference, because the tween can outlive the
  // component. Once it is gone, reads give V{} and writes do nothing.
  Ref<C> ref(&c);
  return Tweens::To<V>([ref, get]() -> V { return ref ? get(*ref) : V{}; },
                       [ref, set](V v) {
                         if (ref) set(*ref, v);
                       },
                       end, duration)
      .SetTarget(c);
}

}  // namespace

Tween TweenAnchorPos(RectTransform& r, Vector2 end, float d) {
  return Prop(r, end, d, [](RectTransform& x) { return x.anchoredPosition; },
              [](RectTransform& x, Vector2 v) { x.anchoredPosition = v; });
}
Tween TweenAnchorPosX(RectTransform& r, float end, float d) {
  // Only x is read and written, so an x tween and a y tween can run on the same rectangle
  // together.
  return Prop(r, end, d, [](RectTransform& x) { return x.anchoredPosition.x; },
              [](RectTransform& x, float v) { x.anchoredPosition.x = v; });
}
Tween TweenAnchorPosY(RectTransform& r, float end, float d) {
  return Prop(r, end, d, [](RectTransform& x) { return x.anchoredPosition.y; },
              [](RectTransform& x, float v) { x.anchoredPosition.y = v; });
}
Tween TweenSizeDelta(RectTransform& r, Vector2 end, float d) {
  return Prop(r, end, d, [](RectTransform& x) { return x.sizeDelta; }, [](RectTransform& x, Vector2 v) { x.sizeDelta = v; });
}
Tween TweenColor(Graphic& g, Color end, float d) {
  return Prop(g, end, d, [](Graphic& x) { return x.color; }, [](Graphic& x, Color v) { x.color = v; });
}
Tween TweenFade(Graphic& g, float end, float d) {
  // Touches alpha alone and leaves the colour channels as they are.
  return Prop(g, end, d, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float v) { x.color.a = v; });
}
Tween TweenFillAmount(Image& image, float end, float d) {
  return Prop(image, end, d, [](Image& x) { return x.fillAmount; }, [](Image& x, float v) { x.fillAmount = v; });
}
Tween TweenValue(Slider& slider, float end, float d) {
  // Goes through SetValue, so each step passes through the slider's own setter.
  return Prop(slider, end, d, [](Slider& x) { return x.value(); }, [](Slider& x, float v) { x.SetValue(v); });
}

}  // namespace platform::ui
