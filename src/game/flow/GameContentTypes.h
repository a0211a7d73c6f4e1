/*
 * Holds the string keys that callers hand to the navigation layer to choose a screen, as
 * GameController does when it opens the loading panel; a changed value must match the registered
 * content.
 */
#pragma once
// The game's screen content keys; each equals its name.

namespace Game::Scripts::Models {

struct GameContentTypes {
  static constexpr const char* GameOverPanel = "GameOverPanel";
  static constexpr const char* InGamePanel = "InGamePanel";
  static constexpr const char* LoadingPanel = "LoadingPanel";
  static constexpr const char* SettingsPanel = "SettingsPanel";
  static constexpr const char* UpgradePopup = "UpgradePopup";
  static constexpr const char* MapPopup = "MapPopup";
  static constexpr const char* AwardPopup = "AwardPopup";
  static constexpr const char* NextLevelPopup = "NextLevelPopup";
};

}  // namespace Game::Scripts::Models
