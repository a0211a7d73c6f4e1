#pragma once
// The HUD coin icon, punched whenever money comes in.

#include "framework/log/SingletonBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

class MoneyElement : public ZorbitUtils::SingletonBehaviour<MoneyElement> {
 public:
  float _punchScaleMultiplier = 0.75f;

  // A punch of the icon's scale; ignored while one runs.
  void DoScaleTween();
  bool IsAnimating() const { return _isAnimating; }

 protected:
  void OnAwake() override;

 private:
  platform::Ref<platform::ui::RectTransform> _rectTransform;
  bool _isAnimating = false;
};

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
