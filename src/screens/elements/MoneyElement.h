#pragma once
// The HUD coin icon, punched whenever money comes in.

#include <cstdint>

#include "framework/log/SingletonBehaviour.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

// Least form: counts the punches asked for; the HUD elements complete the icon's punch tween.
class MoneyElement : public ZorbitUtils::SingletonBehaviour<MoneyElement> {
 public:
  void DoScaleTween() { ++_punchRequests; }
  int32_t PunchRequests() const { return _punchRequests; }

 protected:
  void OnAwake() override {}

 private:
  int32_t _punchRequests = 0;
};

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
