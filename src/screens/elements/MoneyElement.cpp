/*
 * Plays a looping punch on the scale of its own object and uses a flag to turn away requests until
 * that punch has finished.
 */
#include "screens/elements/MoneyElement.h"

#include "platform/scene/Registry.h"
#include "platform/tween/TransformTweens.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

COLONY_COMPONENT(MoneyElement, "CpiTemplate.Game.Scripts.Views.Elements",
                 [](auto& f) { f.Field("_punchScaleMultiplier", &MoneyElement::_punchScaleMultiplier); });

void MoneyElement::OnAwake() {
  _rectTransform = platform::Ref<platform::ui::RectTransform>(gameObject().GetComponent<platform::ui::RectTransform>());
}

void MoneyElement::DoScaleTween() {
  if (_isAnimating) return;
  // Set before the tween starts and cleared after the fourth loop, so a second punch can't start
  // from a half-punched scale.
  _isAnimating = true;
  auto self = platform::Ref<MoneyElement>(this);
  platform::TweenPunchScale(transform(), platform::Vector3::one() * _punchScaleMultiplier, 0.25f, 10, 1)
      .SetLoops(4)
      .OnComplete([self] {
        if (self) self->_isAnimating = false;
      });
}

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
