#pragma once
// The kinds of hand tutorial the scene can play.

#include <cstdint>
#include <string>

namespace Game::Scripts::Models {

enum class TutorialType : int32_t { Tap = 0, Drag = 1, UpgradeTutorial = 2, MapHandTutorial = 3 };

// The kind's name, or its number when it is none of the named kinds.
inline std::string ToString(TutorialType type) {
  switch (type) {
    case TutorialType::Tap: return "Tap";
    case TutorialType::Drag: return "Drag";
    case TutorialType::UpgradeTutorial: return "UpgradeTutorial";
    case TutorialType::MapHandTutorial: return "MapHandTutorial";
  }
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace Game::Scripts::Models
