#pragma once
// One grass kind, set in the editor: its colour and the money value of one of its pieces.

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
