#pragma once
// The kinds of hand tutorial the scene can play.

#include <cstdint>

namespace Game::Scripts::Models {

enum class TutorialType : int32_t { Tap = 0, Drag = 1, UpgradeTutorial = 2, MapHandTutorial = 3 };

}  // namespace Game::Scripts::Models
