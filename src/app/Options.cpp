/*
 * Turns the command-line arguments into an Options value, or into the first error found.
 * ParseOptions walks the arguments once, checks each value as it is read, then checks the rules
 * between options and fills in the default paths. It only parses: nothing is opened or created
 * here, so main can reject a bad command line before the game starts. Default paths come from the
 * environment through HomeFolder.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

#include "platform/console/Console.h"

namespace app {
namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" fails the end test. Empty text, a leading space or plus sign, and values beyond 64 bits
// fail too.
bool ParseInt(const std::string& text, int64_t& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

bool ParseDouble(const std::string& text, double& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// An empty variable counts as unset. With HOME=/home/ant and no XDG variable, the data folder is
// /home/ant/.local/share/colony; without HOME as well, the path starts at the current folder.
std::string HomeFolder(const char* xdgVariable, const char* fallback) {
  if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg) return std::string(xdg) + "/colony";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/" + fallback + "/colony";
}

}  // namespace

std::string DefaultDataDir() { return HomeFolder("XDG_DATA_HOME", ".local/share"); }
std::string DefaultSettingsFile() { return HomeFolder("XDG_CONFIG_HOME", ".config") + "/settings.json"; }

// Kept by hand alongside ParseOptions, so a new option has to be added in both. main prints this
// text to stdout for --help and to stderr after an error.
std::string Usage() {
  return "usage: colony [options]\n"
         "  --headless          run without a window; the virtual clock runs frames as fast as it can\n"
         "  --realtime          with --headless: pace frames by the real clock (for runs that talk to servers)\n"
         "  --frames N          run N frames, then quit as on a real quit (saving)\n"
         "  --seconds S         run S seconds of game time, then quit as on a real quit (saving)\n"
         "  --fixed-dt S        the frame step of the headless clock in seconds (default 0.02)\n"
         "  --data-dir DIR      where saved data goes (default $XDG_DATA_HOME/colony or ~/.local/share/colony)\n"
         "  --settings FILE     the settings file (default $XDG_CONFIG_HOME/colony/settings.json)\n"
         "  --screenshot FILE   render the frames, write the last one as PNG and quit\n"
         "  --pointer-script FILE  play the scripted pointer of FILE (JSON steps in game seconds and pixels)\n"
         "  --dev               developer mode: developer keys and options (F1 shows the console in the window)\n"
         "  --console \"CMD\"     with --dev: run a console command once the game has started (repeatable):\n"
         "                      list, get NAME, set NAME VALUE, press NAME\n"
         "  --scene FILE        with --dev: load the developer scene FILE instead of the main one\n"
         "  --help              this text\n";
}

// A repeated option overwrites its earlier value, except --console, which collects commands in
// order. --help does not end the loop, but main looks at help before ok: "--help --bad" prints the
// usage, while "--bad --help" stops at the error.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  // Returns a copy of the result, so a branch can end parsing with a single return. The options
  // read so far stay in it, but ok is false.
  auto fail = [&](const std::string& message) {
    result.ok = false;
    result.error = message;
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop does not read it again as an option. The next argument
    // is taken whatever its text, and false means there was none.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--realtime") {
      o.realtime = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--help" || a == "-h") {
      result.help = true;
    } else if (a == "--frames") {
      int64_t n = 0;
      // The tests run left to right, so n is checked only once it has been parsed. 0 is valid and
      // differs from leaving the option out, which main passes on as -1.
      if (!value(v) || !ParseInt(v, n) || n < 0) return fail("--frames needs a whole number of frames");
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v) || !ParseDouble(v, s) || s < 0) return fail("--seconds needs a number of seconds");
      o.seconds = s;
    } else if (a == "--fixed-dt") {
      double s = 0;
      // Written as !(s > 0) so that NaN, which from_chars accepts, is refused along with zero and
      // negative steps. The upper limit also stops infinity.
      if (!value(v) || !ParseDouble(v, s) || !(s > 0) || s > 1) return fail("--fixed-dt needs a step in seconds (0 < S <= 1)");
      o.fixedDt = s;
    } else if (a == "--data-dir") {
      // An empty folder is refused here because an empty dataDir means "use the default" further
      // down.
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
    } else if (a == "--settings") {
      if (!value(o.settingsFile) || o.settingsFile.empty()) return fail("--settings needs a file");
    } else if (a == "--pointer-script") {
      if (!value(o.pointerScript) || o.pointerScript.empty()) return fail("--pointer-script needs a file");
    } else if (a == "--scene") {
      if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene file");
    } else if (a == "--screenshot") {
      if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file");
    } else if (a == "--console") {
      if (!value(v) || v.empty()) return fail("--console needs a command");
      // Checked now, since the commands run only after the scenes have loaded; a mistyped one is
      // reported before anything starts.
      if (auto error = platform::Console::CheckSyntax(v)) return fail("--console: " + *error);
      o.consoleCommands.push_back(v);
    } else {
      return fail("unknown option: " + a);
    }
  }
  // Checked after the loop, so --dev may stand before or after the options that need it.
  if (!o.consoleCommands.empty() && !o.dev) return fail("--console needs --dev");
  if (!o.scene.empty() && !o.dev) return fail("--scene needs --dev");
  // Defaults are filled in last, so a caller that gets ok has both paths set.
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  if (o.settingsFile.empty()) o.settingsFile = DefaultSettingsFile();
  return result;
}

}  // namespace app
