/*
 * Plays a timed script of coroutine cases from Start and logs what happens. Delays count from the
 * call that sets them, so nested ones add up: the unkeyed routine is overridden at 3 seconds and
 * stopped at 6, and the later cases follow at 9, 12 and 18.
 */
#include "framework/navigation/ZorbitCoroutineDemo.h"

#include "framework/timers/CoroutineController.h"
#include "platform/scene/Registry.h"

namespace ZorbitCoroutine::Demo {

COLONY_COMPONENT_NOFIELDS(ZorbitCoroutineDemo, "ZorbitCoroutine.Demo");

ZorbitLog::ZorLog& ZorbitCoroutineDemo::Log() {
  static ZorbitLog::ZorLog log("ZorbitCoroutineDemo", ZorbitLog::DebugLevels::Info);
  return log;
}

platform::NamedRoutine<"ZorbitCoroutineDemo::RoutineWithoutKey"> ZorbitCoroutineDemo::RoutineWithoutKey() {
  // The loop has no end of its own; the routine runs until it is stopped or replaced.
  for (int32_t count = 1;; ++count) {
    Log().Info("W/O Key #" + std::to_string(count));
    co_yield platform::WaitForSeconds(1);
  }
}

platform::NamedRoutine<"ZorbitCoroutineDemo::RoutineWithKey"> ZorbitCoroutineDemo::RoutineWithKey() {
  for (int32_t count = 1;; ++count) {
    Log().Info("W Key #" + std::to_string(count));
    co_yield platform::WaitForSeconds(1);
  }
}

platform::NamedRoutine<"ZorbitCoroutineDemo::RoutineWillDieItSelf"> ZorbitCoroutineDemo::RoutineWillDieItSelf() {
  co_yield platform::WaitForSeconds(1);
}

void ZorbitCoroutineDemo::Start() {
  EnumeratorExtensions::StartCoroutine(RoutineWithoutKey());
  CoroutineController::DoAfterGivenTime(3, [] {
    Log().Info("OVERRIDE!");
    // The override starts a fresh routine, so its count begins at 1 again.
    EnumeratorExtensions::StartCoroutine(RoutineWithoutKey(), true);
    CoroutineController::DoAfterGivenTime(3, [] {
      Log().Info("STOP!");
      // The object passed here is not the running one; the two are matched through the routine
      // name they share.
      EnumeratorExtensions::StopCoroutine(RoutineWithoutKey());
    });
  });

  // Due at 10 seconds but stopped by its key at 9, so the error is not logged.
  CoroutineController::DoAfterGivenTime(10, [] { Log().Error("This should NOT be shown!"); }, std::string("killme"));
  CoroutineController::DoAfterGivenTime(9, [] { CoroutineController::StopCoroutine("killme"); });

  ActionExtensions::DoAfterGivenTime(
      [] {
        EnumeratorExtensions::StartCoroutine(RoutineWithKey(), std::string("myKey"));
        // Counts from the start of the keyed routine at 12 seconds, so the stop comes at about 15.
        CoroutineController::DoAfterGivenTime(3, [] { CoroutineController::StopCoroutine("myKey"); });
      },
      12);

  CoroutineController::DoAfterGivenTime(18, [] {
    // Ends by itself after one second, so the callback gets false for `stopped`.
    EnumeratorExtensions::StartCoroutine(RoutineWillDieItSelf(), false, [](bool stopped) {
      Log().Info(std::string("RoutineWillDieItSelf died by itself. IsStopped: ") + (stopped ? "True" : "False"));
    });
  });
}

}  // namespace ZorbitCoroutine::Demo
