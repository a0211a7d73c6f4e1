#pragma once
// The HUD's coin counter.

#include "platform/scene/Component.h"

namespace Game::Scripts::Views::Elements {

class CurrencyElement : public platform::Component {
 public:
  // Pays out the money of pieces left unsold when the last run ended.
  // Least form: credits the pending money without the coin punch; the HUD elements build the counter and its animation.
  void CheckPauseMoney();
};

}  // namespace Game::Scripts::Views::Elements
