/*
 * Decides for each ShowRateUs call whether that try leads to a review prompt, and drives the
 * prompt through two routines. The counters and flags live in the prefs store, while the remote
 * variables, the review manager and the review info are process-wide statics that Reset drops. A
 * try passes the count gate, then a connectivity ping, then StartReview. RequestReviewInfo fills
 * _playReviewInfo, and its completion callback starts LaunchReviewFlow, which uses that info up.
 */
#include "ads/rating/ZorRateUsController.h"

#include "framework/connectivity/InternetConnectionController.h"
#include "framework/timers/CoroutineController.h"
#include "gm/client/ZorGm.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/LoadHooks.h"
#include "platform/scene/Scene.h"

namespace ZorbitRateUs {
namespace {

using ZorbitGM::RemoteSettings::RemoteBool;
using ZorbitGM::RemoteSettings::RemoteInt;

// An empty pointer means "not built yet"; Initialize fills just the empty ones, and Reset empties
// them again.
struct Variables {
  std::unique_ptr<RemoteInt> interval;
  std::unique_ptr<RemoteBool> enabled;
  std::unique_ptr<RemoteInt> initialThreshold;
};

Variables& V() {
  static Variables v;
  // The static's initialiser runs once, so the reset hook is registered a single time however
  // often V() is called.
  static const bool hooked = (platform::Scene::RegisterReset([] { ZorRateUsController::Reset(); }), true);
  (void)hooked;
  return v;
}

// The bool exists for its initialiser, which registers Initialize with the load hooks during
// static initialisation.
const bool kRegistered = platform::LoadHooks::Register(platform::LoadHooks::When::AfterFirstScene,
                                                       [] { ZorRateUsController::Initialize(); });

const char* BoolText(bool value) { return value ? "True" : "False"; }

platform::PrefsStore& P() { return platform::Prefs::Instance(); }

// The remainder of tries by a setting; a setting of 0 (or below) never lets a try through.
bool Reached(int32_t tries, int32_t every) { return every > 0 && tries % every == 0; }

}  // namespace

ZorbitLog::ZorLog& ZorRateUsController::Log() {
  static ZorbitLog::ZorLog log("ZorRateUsController", ZorbitLog::DebugLevels::Debug);
  return log;
}

// Variables that already exist are kept, so the load hook and the accessors below can call this in
// any order and any number of times.
void ZorRateUsController::Initialize() {
  Variables& v = V();
  if (!v.interval) v.interval = std::make_unique<RemoteInt>("rateUsInterval", 3);
  if (!v.enabled) v.enabled = std::make_unique<RemoteBool>("rateUsEnabled", true);
  if (!v.initialThreshold) v.initialThreshold = std::make_unique<RemoteInt>("rateUsInitialThreshold", 2);
}

// Initialize comes first so that the dereference never meets an empty pointer, even after a Reset.
// The returned reference is valid until the next Reset; the two accessors below work the same way.
RemoteInt& ZorRateUsController::RateUsInterval() {
  Initialize();
  return *V().interval;
}
RemoteBool& ZorRateUsController::RateUsEnabled() {
  Initialize();
  return *V().enabled;
}
RemoteInt& ZorRateUsController::RateUsInitialThreshold() {
  Initialize();
  return *V().initialThreshold;
}

// A missing key reads as 0, and so as false for the flags. Flags are stored as 1 or 0, and a
// stored value other than 1 reads as false.
int32_t ZorRateUsController::RateUsTotalTryCount() { return P().GetInt(_rateUsTotalTryCountKey, 0); }
void ZorRateUsController::SetRateUsTotalTryCount(int32_t value) { P().SetInt(_rateUsTotalTryCountKey, value); }
bool ZorRateUsController::RateUsInitialShown() { return P().GetInt(_rateUsInGameInitialShownKey, 0) == 1; }
void ZorRateUsController::SetRateUsInitialShown(bool value) { P().SetInt(_rateUsInGameInitialShownKey, value ? 1 : 0); }
int32_t ZorRateUsController::RateUsSuccessfulShownCount() { return P().GetInt(_rateUsSuccessfulShownCountKey, 0); }
void ZorRateUsController::SetRateUsSuccessfulShownCount(int32_t value) { P().SetInt(_rateUsSuccessfulShownCountKey, value); }
bool ZorRateUsController::RateUsShown() { return P().GetInt(RateUsShownKey, 0) == 1; }
void ZorRateUsController::SetRateUsShown(bool value) { P().SetInt(RateUsShownKey, value ? 1 : 0); }

// With an initial threshold of 2 and an interval of 3, starting from empty prefs, call 1 stops at
// count 1 and call 2 passes and sets the count back to 0. After that calls 5, 8 and 11 pass, at
// counts 3, 6 and 9.
void ZorRateUsController::ShowRateUs() {
  const int32_t counted = RateUsTotalTryCount();
  // At INT32_MAX the count stays where it is, since adding one more would overflow.
  if (counted < INT32_MAX) SetRateUsTotalTryCount(counted + 1);
  // The try has already been counted, so calls made while the prompt is disabled still move the
  // count towards the next pass.
  if (!ZorbitGM::ZorGm::IsInitialized() || !RateUsEnabled().Value) return;
  const int32_t tries = RateUsTotalTryCount();
  if (RateUsInitialShown()) {
    if (!Reached(tries, RateUsInterval().Value)) return;
  } else {
    // This is a remainder test, not "at least": with a threshold of 2, a count of 3 is stopped and
    // a count of 4 passes.
    if (!Reached(tries, RateUsInitialThreshold().Value)) return;
    // Starting again from 0 makes the interval count from this pass. Both values are stored before
    // the ping answers, so a failed ping does not undo them.
    SetRateUsTotalTryCount(0);
    SetRateUsInitialShown(true);
  }
  ZorbitUtils::InternetConnectionController::PingGoogle([](bool reachable) {
    if (!reachable) {
      Log().Warning("Ping not successful");
      return;
    }
    StartReview();
  });
}

// The flag and the count are written before the store answers, so they record prompts that were
// started, whether or not a review flow follows.
void ZorRateUsController::StartReview() {
  SetRateUsShown(true);
  const int32_t shown = RateUsSuccessfulShownCount();
  if (shown < INT32_MAX) SetRateUsSuccessfulShownCount(shown + 1);
  Log().Debug("Initiate Rate Us Android");
  if (!_reviewManager) _reviewManager = std::make_unique<platform::sdk::ReviewManager>();
  // The launch is chained from the completion callback because it needs the info that the request
  // routine stores; a stopped or failed request ends the chain here.
  ZorbitCoroutine::CoroutineController::StartCoroutine(RequestReviewInfo(), false, [](bool stopped) {
    Log().Debug(std::string("Request Info Finished. Is PlayReviewInfo null ? ") + BoolText(!_playReviewInfo));
    if (!stopped && _playReviewInfo) ZorbitCoroutine::CoroutineController::StartCoroutine(LaunchReviewFlow());
  });
}

platform::NamedRoutine<"ZorRateUsController::RequestReviewInfo"> ZorRateUsController::RequestReviewInfo() {
  Log().Debug("Start", "RequestReviewInfo");
  auto request = _reviewManager->RequestReviewFlow();
  // Waits are built before the co_yield: GCC 12 destroys a capturing lambda inside a co_yield
  // expression twice.
  platform::Wait requested = platform::WaitUntil([request] { return request->isDone; });
  co_yield std::move(requested);
  // On an error the routine ends without storing any info, so the completion callback has nothing
  // to launch.
  if (request->error != platform::sdk::ReviewErrorCode::NoError) {
    Log().Warning(std::string("Request Review Info Error: ") + platform::sdk::ToString(request->error));
    co_yield platform::NextFrame();
    Log().Warning("Error");
    co_return;
  }
  if (request->isDone && request->result) {
    _playReviewInfo = request->result;
    Log().Debug("Finished");
    co_return;
  }
  Log().Warning("Error");
}

platform::NamedRoutine<"ZorRateUsController::LaunchReviewFlow"> ZorRateUsController::LaunchReviewFlow() {
  Log().Debug("Start", "LaunchReviewFlow");
  // The optional is dereferenced just below, so an empty one has to end the routine here.
  if (!_playReviewInfo) {
    Log().Warning("Play Review Info is NULL!");
    co_return;
  }
  auto launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
  platform::Wait launched = platform::WaitUntil([launch] { return launch->isDone; });
  co_yield std::move(launched);
  // The info serves one launch, failed or not; the next prompt has to request its own.
  _playReviewInfo.reset();
  if (launch->error != platform::sdk::ReviewErrorCode::NoError)
    Log().Warning(std::string("Launch Review Flow Error: ") + platform::sdk::ToString(launch->error));
  Log().Debug("Finished");
}

// Clears the in-memory state alone; the counters and flags in the prefs store keep their values.
void ZorRateUsController::Reset() {
  Variables& v = V();
  v.interval.reset();
  v.enabled.reset();
  v.initialThreshold.reset();
  _reviewManager.reset();
  _playReviewInfo.reset();
}

}  // namespace ZorbitRateUs
