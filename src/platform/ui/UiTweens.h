#pragma once
// Tweens of UI properties, each bound to its component (Kill by target finds it; it dies
// quietly once the component is destroyed).

#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace platform::ui {

Tween TweenAnchorPos(RectTransform& r, Vector2 end, float duration);
Tween TweenAnchorPosX(RectTransform& r, float end, float duration);
Tween TweenAnchorPosY(RectTransform& r, float end, float duration);
Tween TweenSizeDelta(RectTransform& r, Vector2 end, float duration);
Tween TweenColor(Graphic& g, Color end, float duration);
Tween TweenFade(Graphic& g, float endAlpha, float duration);
Tween TweenFillAmount(Image& image, float end, float duration);
Tween TweenValue(Slider& slider, float end, float duration);

}  // namespace platform::ui
