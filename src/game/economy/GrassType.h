#pragma once
// One grass kind: its colour and the money value of one carried grass object of this kind.

#include "platform/core/Math.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Models {

struct GrassType {
  platform::Color Color = platform::Color::white();
  float Value = 0;

  static void Fields(platform::FieldList<GrassType>& f) {
    f.Field("Color", &GrassType::Color);
    f.Field("Value", &GrassType::Value);
  }
};

}  // namespace CpiTemplate::Game::Scripts::Models
