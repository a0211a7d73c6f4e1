// colony: the game's executable. Parses the options, loads the main scene and runs the loop,
// in a window or headless.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/console/Console.h"
#include "platform/console/ConsoleWindow.h"
#include "game/GameContent.h"
#include "game/flow/GameLayers.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/PointerScript.h"
#include "platform/loop/Loop.h"
#include "platform/net/HostSettings.h"
#include "platform/prefs/DataDirLock.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/runner/HeadlessRunner.h"
#include "platform/runner/RealtimeRunner.h"
#include "platform/runner/WindowApp.h"
#include "platform/scene/LoadHooks.h"
#include "platform/scene/SceneFile.h"

namespace {

// Pointer scripts are written for the phone's portrait screen.
constexpr float kScriptScreenWidth = 720;
constexpr float kScriptScreenHeight = 1280;

// A developer scene as given, else under the assets folder ("assets/scenes/x.json" or "scenes/x.json").
std::string DeveloperScenePath(const std::string& path) {
  namespace fs = std::filesystem;
  if (fs::exists(path) || fs::path(path).is_absolute()) return path;
  for (const fs::path& candidate : {fs::path(platform::AssetsDir()) / path, fs::path(platform::AssetsDir()).parent_path() / path})
    if (fs::exists(candidate)) return candidate.string();
  return path;
}

int Run(const app::Options& o, const platform::InputScript* pointerScript) {
  // One running game per data folder; the lock dies with this process.
  platform::DataDirLock lock;
  if (!lock.TryLock(o.dataDir)) {
    std::fprintf(stderr, "colony: %s\n", lock.Error().c_str());
    return 1;
  }
  platform::Prefs::Install(platform::SqlitePrefsStore::Open(o.dataDir));
  platform::SetDataDir(o.dataDir);

  // Quit saves: after every component's quit callback, the last writes are committed.
  platform::Application::AddQuitHook([] { platform::Prefs::Instance().Save(); });

  platform::Input::SetDeveloperMode(o.dev);
  if (o.headless && !o.screenshot.empty()) {
    std::fprintf(stderr, "colony: --screenshot needs the window; leave out --headless\n");
    return 2;
  }
  platform::WindowApp window;
  if (!o.headless) {
    std::string error;
    platform::WindowOptions options;
    options.title = "Ant Colony";
    if (!window.Open(options, error)) {
      std::fprintf(stderr, "colony: %s.\nThe window needs a display; run with --headless to play without one.\n",
                   error.c_str());
      return 1;
    }
    if (o.dev) platform::ConsoleWindow::Install();
  }

  Game::RegisterContent();
  // The layers and collision matrix come before any scene object.
  if (!Game::Scripts::Controllers::GameLayers::Load()) {
    std::fprintf(stderr, "colony: the physics layers cannot be loaded from %s\n",
                 Game::Scripts::Controllers::GameLayers::Path().c_str());
    return 1;
  }
  platform::LoadHooks::RunBeforeFirstScene();
  if (!o.scene.empty()) {
    // A developer scene stands alone: no main scene, no world content.
    platform::SceneLoadResult dev = platform::SceneFile::LoadScene(DeveloperScenePath(o.scene));
    if (!dev.ok) {
      std::fprintf(stderr, "colony: the scene %s cannot be loaded: %s\n", o.scene.c_str(), dev.error.c_str());
      return 1;
    }
  } else {
    platform::SceneLoadResult scene = platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/main.json");
    if (!scene.ok) {
      std::fprintf(stderr, "colony: the main scene cannot be loaded: %s\n", scene.error.c_str());
      return 1;
    }
    // The world content of the main scene (grass kinds, level objects) is made by levelgen.
    platform::SceneLoadResult world = platform::SceneFile::LoadScene(platform::AssetsDir() + "/scenes/world.json");
    if (!world.ok) {
      std::fprintf(stderr, "colony: the main scene cannot be loaded: %s\n", world.error.c_str());
      return 1;
    }
  }
  platform::LoadHooks::RunAfterFirstScene();
  platform::Console::RunAtStart(o.consoleCommands);

  if (pointerScript) pointerScript->Play();

  const double step = o.fixedDt.value_or(0.02);
  const int64_t frames = o.frames.value_or(-1);
  const double seconds = o.seconds.value_or(-1);
  int code = 0;
  if (!o.headless) {
    platform::WindowRunOptions run;
    run.frames = frames;
    run.seconds = seconds;
    run.screenshot = o.screenshot;
    run.screenshotStep = step;
    code = window.Run(run);
  } else if (o.realtime) {
    platform::RealtimeRunner runner(60);
    runner.Run(frames, seconds);
  } else {
    platform::HeadlessRunner runner(step);
    if (frames >= 0)
      runner.RunFrames(frames);
    else if (seconds >= 0)
      runner.RunFor(seconds);
    else
      while (!platform::Loop::QuitRequested()) runner.RunFrames(1);
  }
  platform::Application::Quit();
  platform::Prefs::Install(nullptr);  // closes the file before the lock is released
  if (platform::Loop::ExitStatus() != 0) {
    std::fprintf(stderr, "colony: %s\n", platform::Loop::QuitMessage().c_str());
    return platform::Loop::ExitStatus();
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (parsed.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  if (!parsed.ok) {
    std::fprintf(stderr, "colony: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
    return 2;
  }
  // A bad pointer script is a bad option: nothing runs.
  platform::PointerScriptResult pointer;
  if (!parsed.options.pointerScript.empty()) {
    pointer = platform::ReadPointerScriptFile(parsed.options.pointerScript, kScriptScreenWidth, kScriptScreenHeight);
    if (!pointer.ok) {
      std::fprintf(stderr, "colony: %s\n", pointer.error.c_str());
      return 2;
    }
  }
  platform::HostSettings::Install(platform::HostSettings::Load(parsed.options.settingsFile));
  return Run(parsed.options, pointer.ok ? &pointer.script : nullptr);
}
