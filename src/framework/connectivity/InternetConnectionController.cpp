/*
 * Tracks whether the device is online and measures single pings, all in static state shared by the
 * whole process. Initialize starts a poll that passes each reading through ReadReachability to
 * SetHasConnection, which raises StatusChanged only when the flag flips. Deferred actions wait on
 * that same event. Pings run apart from this: their result goes to the callback alone and never
 * changes the flag.
 */
#include "framework/connectivity/InternetConnectionController.h"

#include <memory>

#include "framework/timers/CoroutineController.h"
#include "platform/core/Time.h"
#include "platform/net/Ping.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Scene.h"

namespace ZorbitUtils {
namespace {

using ZorbitCoroutine::CoroutineController;

// Takes the reader as a pointer because ReadReachability is private; Initialize has access and
// passes it in. The loop has no end of its own.
platform::NamedRoutine<"InternetConnectionController::CheckInternetConnection"> CheckInternetConnection(
    void (*read)()) {
  for (;;) {
    read();
    co_yield platform::WaitForSecondsRealtime(1);
  }
}

// The parameters are held by value, so they stay valid while the routine is suspended. Each way
// through calls a non-empty callback once.
platform::NamedRoutine<"InternetConnectionController::PingRoutine"> PingRoutine(std::function<void(bool)> callback,
                                                                                  int32_t pingTimeOverride) {
  auto& log = InternetConnectionController::Log();
  // With the default of 100 ms the skip timer fires after 0.1 s, while the echo's own limit is
  // 1100 ms. A negative override other than -1 counts as 0 for that limit.
  const int32_t timeout = pingTimeOverride == -1 ? InternetConnectionController::PingTimeOutDuration : pingTimeOverride;
  platform::Stopwatch watch;
  watch.Start();
  // The echo's own limit only bounds the socket's life should the skip timer not run.
  std::unique_ptr<platform::Ping> echo =
      platform::Ping::Start(InternetConnectionController::PingHost, std::max(timeout, 0) + 1000);
  log.Debug("Ping started");
  // Shared with the timer's callback, which may run after this routine has ended.
  auto skip = std::make_shared<bool>(false);
  CoroutineController::DoAfterGivenTime(
      static_cast<float>(timeout) / 1000.0f, [skip] { *skip = true; }, std::string("PingSkipTimer"), false, true);
  // echo keeps ownership, because a std::function cannot hold a move-only unique_ptr. The raw
  // pointer stays valid during the wait, as echo is reset only afterwards.
  platform::Ping* pending = echo.get();
  // Made before the co_yield: GCC 12 destroys a capturing lambda written inside a co_yield
  // expression twice.
  std::function<bool()> answeredOrSkipped = [skip, pending] { return *skip || pending->IsDone(); };
  co_yield platform::WaitUntil(std::move(answeredOrSkipped));

  watch.Stop();
  // Asked again because the wait may have ended through the timer. If both happened, the answer
  // still counts and its time decides.
  if (echo->IsDone()) {
    int32_t time = echo->Time();
    log.Debug("Ping completed.");
    log.Debug("Ping time: " + std::to_string(time));
    echo.reset();
    // At a time-out of 100, an answer after 100 ms succeeds and one after 101 ms fails. A negative
    // time is treated as a failure.
    if (time < 0 || time > timeout) {
      log.Warning("Rateus Timeout. ping.time:" + std::to_string(time));
      if (callback) callback(false);
    } else if (callback) {
      callback(true);
    }
    // The timer may have fired already, so it is stopped only if it still runs.
    if (CoroutineController::IsCoroutineRunning("PingSkipTimer")) CoroutineController::StopCoroutine("PingSkipTimer");
  } else {
    echo.reset();  // given up: the socket is closed now, not left open
    log.Warning("Ping failed.");
    if (callback) callback(false);
  }
  log.Debug("Watch time: " + std::to_string(watch.ElapsedMilliseconds()));
}

// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] { InternetConnectionController::Reset(); });
  return true;
}();

}  // namespace

ZorbitLog::ZorLog& InternetConnectionController::Log() {
  static ZorbitLog::ZorLog log("InternetConnectionController", ZorbitLog::DebugLevels::Info);
  return log;
}

void InternetConnectionController::Initialize() {
  if (initialised_) return;
  // Set before the first read, which can raise StatusChanged: a handler that calls Initialize
  // again returns at once.
  initialised_ = true;
  ReadReachability();
  CoroutineController::StartCoroutine(CheckInternetConnection(&ReadReachability));
}

void InternetConnectionController::ReadReachability() {
  platform::NetworkReachability now = platform::Reachability::Current();
  // A switch between two reachable kinds of network passes this test but leaves the flag true, so
  // no event follows.
  if (now == reachability_) return;
  reachability_ = now;
  SetHasConnection(now != platform::NetworkReachability::NotReachable);
}

void InternetConnectionController::SetHasConnection(bool value) {
  if (value == hasConnection_) return;
  // Stored before the event, so handlers that ask HasConnection see the new value.
  hasConnection_ = value;
  StatusChanged.Raise(value);
}

void InternetConnectionController::DoAfterConnectionAvailable(std::function<void()> action) {
  if (hasConnection_) {
    if (action) action();
    return;
  }
  // The handler needs its own token to unsubscribe, but the token exists only once Subscribe
  // returns. The shared holder is captured first and filled afterwards.
  auto token = std::make_shared<platform::EventToken>();
  *token = StatusChanged.Subscribe([token, action = std::move(action)](bool connected) {
    if (!connected) return;
    if (action) action();
    StatusChanged.Unsubscribe(*token);
  });
}

void InternetConnectionController::PingGoogle(std::function<void(bool)> callback, int32_t pingTimeOverride) {
  CoroutineController::StartCoroutine(PingRoutine(std::move(callback), pingTimeOverride), std::string("PingRoutine"),
                                      false);
}

void InternetConnectionController::Reset() {
  // Drops the subscribers, including deferred actions still waiting. The flag below is assigned
  // directly, so no event is raised.
  StatusChanged.Clear();
  hasConnection_ = false;
  initialised_ = false;
  reachability_ = platform::NetworkReachability::NotReachable;
  // These two values must match the initialisers in the header.
  PingTimeOutDuration = 100;
  PingHost = "8.8.8.8";
}

}  // namespace ZorbitUtils
