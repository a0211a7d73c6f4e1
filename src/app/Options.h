#pragma once
// Command-line options of the colony executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool realtime = false;
  bool dev = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::optional<double> fixedDt;
  std::string dataDir;       // empty: the default folder
  std::string settingsFile;  // empty: the default settings file
  std::string screenshot;    // write the last frame as PNG, then quit
  std::string pointerScript; // a JSON pointer script played from the first frame
  std::vector<std::string> consoleCommands;  // developer console commands run once the game has started
  std::string scene;         // a developer scene loaded instead of the main one (needs dev)
};

struct ParseResult {
  Options options;
  bool ok = true;
  bool help = false;
  std::string error;
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

// $XDG_DATA_HOME/colony, else ~/.local/share/colony.
std::string DefaultDataDir();
// $XDG_CONFIG_HOME/colony/settings.json, else ~/.config/colony/settings.json.
std::string DefaultSettingsFile();

}  // namespace app
