/*
 * Keeps two lists of initialisers, one for each side of the first scene load, each with a flag
 * that makes it run once.
 */
#include "platform/scene/LoadHooks.h"

#include <vector>

namespace platform {

namespace {
struct List {
  std::vector<std::function<void()>> initializers;
  bool ran = false;
};
// Function-local statics are built on first use, so registration from another file's static
// initialisation finds them ready.
List& Of(LoadHooks::When when) {
  static List before, after;
  return when == LoadHooks::When::BeforeFirstScene ? before : after;
}
void Run(LoadHooks::When when) {
  List& list = Of(when);
  if (list.ran) return;
  // Set before the loop, so a nested Register for this list runs its initialiser itself.
  list.ran = true;
  // A copy: an initialiser may register another, which then runs at once.
  const std::vector<std::function<void()>> initializers = list.initializers;
  for (const auto& init : initializers)
    if (init) init();
}
}  // namespace

bool LoadHooks::Register(When when, std::function<void()> initializer) {
  List& list = Of(when);
  // Stored even when it runs at once, so that it runs again after ResetForTests.
  list.initializers.push_back(initializer);
  if (list.ran && initializer) initializer();
  return true;
}

void LoadHooks::RunBeforeFirstScene() { Run(When::BeforeFirstScene); }
void LoadHooks::RunAfterFirstScene() { Run(When::AfterFirstScene); }
bool LoadHooks::HasRun(When when) { return Of(when).ran; }

void LoadHooks::ResetForTests() {
  Of(When::BeforeFirstScene).ran = false;
  Of(When::AfterFirstScene).ran = false;
}

}  // namespace platform
