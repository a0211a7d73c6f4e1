#pragma once
// Initialisers that run once when the application loads: the "before" ones just before the first
// scene is loaded, the "after" ones right after it. Modules register them at static
// initialisation; the program runs each list once (a second run does nothing), and tests run
// them by hand. An initialiser registered after its list has run is run at once.

#include <functional>

namespace platform {

class LoadHooks {
 public:
  enum class When { BeforeFirstScene, AfterFirstScene };

  // Returns true so that a file can register with a static constant.
  static bool Register(When when, std::function<void()> initializer);
  static void RunBeforeFirstScene();
  static void RunAfterFirstScene();
  static bool HasRun(When when);
  // Forgets that the lists have run, so they run again (the registrations are kept; for tests).
  static void ResetForTests();
};

}  // namespace platform
