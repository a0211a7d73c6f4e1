/*
 * Tests delayed actions and keyed routines on a simulated clock with a fixed step, so each
 * expectation can name the exact frame in which something runs. A request with a key is registered
 * until it ends, is stopped or is overridden; a second one under the same key is refused with a
 * warning. Keyed requests take their first step one frame after the start, which is why their
 * expected frames are often one later than those without a key. Results are read from callbacks,
 * the controller's static events and the captured log, so the debug switch that lets warnings
 * through has to be on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/log/ZorLog.h"
#include "framework/timers/CoroutineController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using platform::LogChannel;
using platform::Routine;
using platform::Time;
using ZorbitCoroutine::ActionExtensions;
using ZorbitCoroutine::CoroutineController;
using ZorbitCoroutine::CoroutineWorker;
using ZorbitCoroutine::EnumeratorExtensions;
using ZorbitCoroutine::Key;
using ZorbitCoroutine::ZorCoroutine;

constexpr double kStep = 0.1;  // every test frame is 0.1 s of real time

// The tests compare whole messages, so a change to the controller's wording has to be made here
// too.
std::string AlreadyExists(const std::string& key) {
  return "[CoroutineController] : Coroutine ALREADY exists! Key: " + key +
         "\nHint: You can override it or if you want multiple instances then give this coroutine a key!";
}
std::string DoesNotExist(const std::string& key) { return "[CoroutineController] : Coroutine does NOT exist! Key: " + key; }

// The controller's events as "key:false" / "key:true", with the frame they were raised in.
struct EventLog {
  std::vector<std::string> started, finished;
  EventLog() {
    // Both handlers capture `this`, so the log must stay where it was built for as long as events
    // can be raised. An entry such as `k:true@2` means that k was stopped in frame 2.
    CoroutineController::CoroutineStarted.Subscribe(
        [this](const std::shared_ptr<ZorCoroutine>& c) { started.push_back(c->Key); });
    CoroutineController::CoroutineFinished.Subscribe([this](const std::shared_ptr<ZorCoroutine>& c, bool stopped) {
      finished.push_back(c->Key + (stopped ? ":true@" : ":false@") + std::to_string(Time::frameCount()));
    });
  }
};

class TimersTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ZorbitLog::ZorLog::IsDebugModeOn = true;  // so the controller's warnings can be read
  }

  // Runs frames of kStep until `done` holds; the frame it first held after, or 0.
  int64_t FrameWhen(const std::function<bool()>& done, int maxFrames = 60) {
    for (int i = 0; i < maxFrames; ++i) {
      RunFrames(1, kStep);
      if (done()) return Time::frameCount();
    }
    return 0;
  }

  std::vector<std::string> Warnings() const { return log_.Texts(LogChannel::Warning); }

  // Captures from construction on, and the tests don't empty it between steps, so a later
  // expectation also sees the warnings of earlier steps.
  platform::LogCapture log_;
};

// ---------------------------------------------------------------- delayed actions

struct DelayCase {
  const char* name;
  float timeScale;
  std::function<void(std::function<void()>)> call;
  int64_t frame;  // the frame (of 0.1 s) whose routine phase runs the action; 0 = never
};

class DelayedActions : public TimersTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedActions, RunInTheExpectedFrame) {
  const DelayCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  int runs = 0;
  c.call([&] { ++runs; });
  // 40 frames are enough for the slowest case, which runs in frame 21; a case that should not run
  // at all uses them up and gets 0. Five more frames then show that the action doesn't repeat.
  int64_t frame = FrameWhen([&] { return runs > 0; }, 40);
  EXPECT_EQ(frame, c.frame);
  RunFrames(5, kStep);
  EXPECT_EQ(runs, c.frame ? 1 : 0) << "an action runs once";
  EXPECT_TRUE(CoroutineController::Coroutines.empty() || !c.frame) << "a finished key is freed";
  EXPECT_TRUE(Warnings().empty());
}

bool FromFrame3() { return Time::frameCount() >= 3; }

// How the frames come about: 2 s at 0.1 s a frame is 20 frames, and a key adds one. At half speed
// a frame yields 0.05 s of game time, so 1 s takes 20 as well. A condition that comes true in
// frame 3 gives 3 with or without a key, because the extra frame is already over by then. An
// omitted key and {} mean no key, while an empty string still counts as one.
INSTANTIATE_TEST_SUITE_P(
    Table, DelayedActions,
    ::testing::Values(
        // Real time by default: the time scale does not matter.
        DelayCase{"given_time_real_frozen", 0, [](auto a) { CoroutineController::DoAfterGivenTime(2, a); }, 20},
        DelayCase{"given_time_real_keyed_one_frame_later", 0,
                  [](auto a) { CoroutineController::DoAfterGivenTime(2, a, "k"); }, 21},
        DelayCase{"given_time_real_empty_key_is_a_key", 0,
                  [](auto a) { CoroutineController::DoAfterGivenTime(2, a, ""); }, 21},
        DelayCase{"given_time_game", 1, [](auto a) { CoroutineController::DoAfterGivenTime(2, a, {}, false, false); },
                  20},
        DelayCase{"given_time_game_keyed", 1,
                  [](auto a) { CoroutineController::DoAfterGivenTime(2, a, "k", false, false); }, 21},
        DelayCase{"given_time_game_half_speed", 0.5f,
                  [](auto a) { CoroutineController::DoAfterGivenTime(1, a, {}, false, false); }, 20},
        DelayCase{"given_time_game_frozen", 0,
                  [](auto a) { CoroutineController::DoAfterGivenTime(0.3f, a, {}, false, false); }, 0},
        // One fixed step (0.02 s) fits into the first frame.
        DelayCase{"fixed_update_real_frozen", 0, [](auto a) { CoroutineController::DoAfterFixedUpdate(a); }, 1},
        DelayCase{"fixed_update_keyed", 0, [](auto a) { CoroutineController::DoAfterFixedUpdate(a, "k"); }, 2},
        DelayCase{"fixed_update_game_frozen", 0,
                  [](auto a) { CoroutineController::DoAfterFixedUpdate(a, {}, false); }, 0},
        DelayCase{"fixed_update_reads_the_step_at_the_call", 1,
                  [](auto a) {
                    // The step is 0.25 s just for the duration of the call. Frame 3 (0.3 s) is the
                    // first past 0.25 s; if the step were read later, the restored 0.02 s would
                    // let the action run in frame 1.
                    Time::SetFixedDeltaTime(0.25f);
                    CoroutineController::DoAfterFixedUpdate(a);
                    Time::SetFixedDeltaTime(0.02f);
                  },
                  3},
        // A condition is first tested in the next frame, then once per frame, in any time scale.
        DelayCase{"condition_already_true", 0, [](auto a) { CoroutineController::DoAfterCondition([] { return true; }, a); },
                  1},
        DelayCase{"condition_already_true_keyed", 0,
                  [](auto a) { CoroutineController::DoAfterCondition([] { return true; }, a, "k"); }, 2},
        DelayCase{"condition_later", 0, [](auto a) { CoroutineController::DoAfterCondition(FromFrame3, a); }, 3},
        DelayCase{"condition_later_keyed_same_frame", 0,
                  [](auto a) { CoroutineController::DoAfterCondition(FromFrame3, a, "k"); }, 3},
        // The extension forms forward (real time, no override).
        DelayCase{"extension_given_time", 0, [](auto a) { ActionExtensions::DoAfterGivenTime(a, 0.3f); }, 3},
        DelayCase{"extension_fixed_update_keyed", 0, [](auto a) { ActionExtensions::DoAfterFixedUpdate(a, "k"); }, 2},
        DelayCase{"extension_condition", 0, [](auto a) { ActionExtensions::DoAfterCondition(a, FromFrame3); }, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- keys

platform::NamedRoutine<"Spawner::Wave"> Wave(int& steps, int count) {
  for (int i = 0; i < count; ++i) {
    // `steps` is a reference, so the caller's counter has to outlive the routine. Calling Wave
    // just creates the routine; the count rises when a runner first advances it.
    ++steps;
    co_yield platform::NextFrame();
  }
}

Routine Anonymous(int& steps) {
  ++steps;
  co_yield platform::NextFrame();
}

struct RefusalCase {
  const char* name;
  std::function<void(std::function<void()>)> start;  // starts a request whose completion calls the argument
  const char* key;
};

class SecondStartUnderALiveKey : public TimersTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SecondStartUnderALiveKey, IsRefusedWithAWarningAndNeverRuns) {
  const RefusalCase& c = GetParam();
  int first = 0, second = 0;
  c.start([&] { ++first; });
  c.start([&] { ++second; });
  // The same request was made twice in a row, with callbacks that tell the two apart. The warning
  // must be there before a frame has run: the refusal happens inside the start call.
  EXPECT_EQ(Warnings(), (std::vector<std::string>{AlreadyExists(c.key)}));
  RunFrames(30, kStep);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning(std::string(c.key)));
}

// The callback is taken by value and so lives in the coroutine's own frame; the caller's function
// object may be gone when the wait ends a second later.
Routine Then(std::function<void()> done) {
  co_yield platform::WaitForSecondsRealtime(1);
  done();
}

platform::NamedRoutine<"Popup::Show"> Show(std::function<void()> done) {
  co_yield platform::WaitForSecondsRealtime(1);
  done();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SecondStartUnderALiveKey,
    ::testing::Values(
        RefusalCase{"given_time", [](auto a) { CoroutineController::DoAfterGivenTime(1, a, "k"); }, "k"},
        RefusalCase{"fixed_update", [](auto a) { CoroutineController::DoAfterFixedUpdate(a, "k"); }, "k"},
        RefusalCase{"condition",
                    [](auto a) { CoroutineController::DoAfterCondition([] { return Time::frameCount() > 5; }, a, "k"); },
                    "k"},
        RefusalCase{"mixed_kinds_share_keys",
                    [](auto a) {
                      // The first call finds nothing registered and waits on a condition, the
                      // second finds the key taken and asks for a delay. Both draw on one set of
                      // keys, so the second is refused though its kind differs.
                      if (CoroutineController::Coroutines.empty())
                        CoroutineController::DoAfterCondition([] { return Time::frameCount() > 5; }, a, "k");
                      else
                        CoroutineController::DoAfterGivenTime(0.1f, a, "k");
                    },
                    "k"},
        RefusalCase{"routine_with_key", [](auto a) { CoroutineController::StartCoroutine(Then(a), "k"); }, "k"},
        RefusalCase{"same_routine_method_without_key",
                    [](auto a) { CoroutineController::StartCoroutine(Show(a)); }, "Popup::Show"},
        RefusalCase{"same_routine_method_by_extension",
                    [](auto a) { EnumeratorExtensions::StartCoroutine(Show(a), Key()); }, "Popup::Show"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a routine method's routine has a generated key. A plain routine started without a key, or
// with a key of nullopt, does not compile: it would get the empty key, shared by every such
// routine, and all but the first would be refused. With a key given, any routine starts.
using Plain = Routine;
using Named = platform::NamedRoutine<"Popup::Show">;
// These concepts turn `does not compile` into a value that static_assert can test: a call ruled
// out by its constraints makes the concept false rather than breaking the build.
template <class R>
concept StartsWithoutAKey = requires(R r) { CoroutineController::StartCoroutine(std::move(r)); };
template <class R>
concept StartsWithOnlyTheOverrideFlag = requires(R r) { CoroutineController::StartCoroutine(std::move(r), true); };
template <class R>
concept StartsUnderANullKey = requires(R r) { CoroutineController::StartCoroutine(std::move(r), Key(), false); };
template <class R>
concept ExtensionStartsWithoutAKey = requires(R r) { EnumeratorExtensions::StartCoroutine(std::move(r)); };
template <class R>
concept ExtensionStartsUnderANullKey = requires(R r) { EnumeratorExtensions::StartCoroutine(std::move(r), Key()); };
template <class R>
concept StartsUnderAGivenKey = requires(R r, std::string key) {
  CoroutineController::StartCoroutine(std::move(r), "key");
  CoroutineController::StartCoroutine(std::move(r), key, true);
  EnumeratorExtensions::StartCoroutine(std::move(r), "key");
  EnumeratorExtensions::StartCoroutine(std::move(r), key, false, [](bool) {});
};
// Each of these assertions has two halves: the plain routine has to be turned away and the named
// one accepted, so an overload missing for both would fail as well.
static_assert(!StartsWithoutAKey<Plain> && StartsWithoutAKey<Named>);
static_assert(!StartsWithOnlyTheOverrideFlag<Plain> && StartsWithOnlyTheOverrideFlag<Named>);
static_assert(!StartsUnderANullKey<Plain> && StartsUnderANullKey<Named>);
static_assert(!ExtensionStartsWithoutAKey<Plain> && ExtensionStartsWithoutAKey<Named>);
static_assert(!ExtensionStartsUnderANullKey<Plain> && ExtensionStartsUnderANullKey<Named>);
static_assert(StartsUnderAGivenKey<Plain> && StartsUnderAGivenKey<Named>);

TEST_F(TimersTest, OverrideStopsTheRegisteredOneAndRunsTheNewOne) {
  EventLog events;
  int first = 0, second = 0;
  CoroutineController::DoAfterGivenTime(1, [&] { ++first; }, "k");
  RunFrames(2, kStep);
  // Started in frame 0, the old request would end in frame 11. The new one starts in frame 2,
  // takes its first step in frame 3 and waits 10 frames, hence 13. The old pending wait may still
  // run out in between but must not raise a second event or run its action.
  CoroutineController::DoAfterGivenTime(1, [&] { ++second; }, "k", true);
  EXPECT_EQ(events.finished, (std::vector<std::string>{"k:true@2"})) << "the old one is stopped at once";
  EXPECT_FALSE(log_.Contains("OVERRIDEN")) << "an info line, below the controller's threshold";
  RunFrames(30, kStep);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(events.started, (std::vector<std::string>{"k", "k"}));
  EXPECT_EQ(events.finished, (std::vector<std::string>{"k:true@2", "k:false@13"}))
      << "the stopped one's late end does not free the key of the new one";
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(TimersTest, GeneratedKeysComeFromTheRoutineMethod) {
  int steps = 0;
  EXPECT_EQ(CoroutineController::GenerateKey(Wave(steps, 1)), "Spawner::Wave");
  EXPECT_EQ(CoroutineController::GenerateKey(Anonymous(steps)), "");
  EXPECT_EQ(CoroutineController::GenerateKey(Routine()), "");
  EXPECT_EQ(steps, 0) << "asking for a key never runs the routine";

  CoroutineController::StartCoroutine(Wave(steps, 100));
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("Spawner::Wave"));
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning(Wave(steps, 1)));
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning(Anonymous(steps)));
  // A literal key must not be taken for the override flag.
  CoroutineController::StartCoroutine(Wave(steps, 100), "second wave");
  // A string literal converts to bool more readily than to std::string in overload resolution.
  // Taken as the flag, it would start this routine under its generated key with override on, and
  // `second wave` would not be registered.
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("second wave"));
  EXPECT_TRUE(Warnings().empty());

  CoroutineController::StopCoroutine(Routine());  // ignored, no warning
  EXPECT_TRUE(Warnings().empty());
  // The key given wins over the routine's own: the anonymous routine has none, yet `second wave`
  // stops. The next call finds its target by the generated key.
  EnumeratorExtensions::StopCoroutine(Anonymous(steps), "second wave");
  EnumeratorExtensions::StopCoroutine(Wave(steps, 1));
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning("second wave"));
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning("Spawner::Wave"));
  EXPECT_EQ(steps, 0) << "a keyed routine takes its first step one frame after its start";
  EXPECT_TRUE(Warnings().empty());
}

// ---------------------------------------------------------------- ending and stopping

// Reads, in LateUpdate of every frame, whether the key is still registered.
class KeyWatcher : public platform::Component {
 public:
  std::string key;
  std::vector<bool> registered;  // per frame
  // Reads the map itself because IsCoroutineRunning turns false earlier: inside the finish
  // callback it already says no while the key is still registered.
  void LateUpdate() override { registered.push_back(CoroutineController::Coroutines.count(key) > 0); }
};

platform::NamedRoutine<"Spawner::Last"> TwoSteps(std::vector<int64_t>& stepFrames) {
  stepFrames.push_back(Time::frameCount());
  co_yield platform::NextFrame();
  stepFrames.push_back(Time::frameCount());  // the last step: the routine ends in it
}

TEST_F(TimersTest, AnEndedRoutineCallsBackThenRaisesAndFreesItsKeyInTheFrameOfItsLastStep) {
  EventLog events;
  auto* watcher = platform::Scene::CreateObject("watcher").AddComponent<KeyWatcher>();
  watcher->key = "Spawner::Last";
  RunFrames(1, kStep);  // the watcher starts
  // Drops the entry of frame 1, so the three recorded later belong to frames 2, 3 and 4: the
  // routine steps in 2 and 3, and by LateUpdate of frame 3 its key is gone.
  watcher->registered.clear();
  std::vector<int64_t> stepFrames;
  std::vector<std::string> order;
  CoroutineController::StartCoroutine(TwoSteps(stepFrames), false, [&](bool stopped) {
    order.push_back(std::string("onFinished:") + (stopped ? "true" : "false"));
    EXPECT_EQ(CoroutineController::Coroutines.count("Spawner::Last"), 1u) << "the key is freed after the callback";
    EXPECT_FALSE(CoroutineController::IsCoroutineRunning("Spawner::Last"));
  });
  CoroutineController::CoroutineFinished.Subscribe(
      [&](const std::shared_ptr<ZorCoroutine>&, bool) { order.push_back("CoroutineFinished"); });
  EXPECT_EQ(CoroutineWorker::Instance()->ActiveCoroutines, (std::vector<std::string>{"Spawner::Last"}));
  RunFrames(3, kStep);
  EXPECT_EQ(stepFrames, (std::vector<int64_t>{2, 3})) << "the first step one frame after the start";
  EXPECT_EQ(watcher->registered, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(order, (std::vector<std::string>{"onFinished:false", "CoroutineFinished"}));
  EXPECT_EQ(events.finished, (std::vector<std::string>{"Spawner::Last:false@3"}));
  EXPECT_TRUE(CoroutineWorker::Instance()->ActiveCoroutines.empty());
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(TimersTest, AStopFreesTheKeyAtOnceAndCallsBackWhenThePendingWaitEnds) {
  EventLog events;
  std::vector<std::string> callbacks;
  int ran = 0;
  // Started in frame 0, the routine makes its first step in frame 1, so its wait ends in frame 11.
  // The stop in frame 2 frees the key and raises the event at once, but the callback comes when
  // that wait ends. The replacement starts in frame 2, steps in 3 and, after 0.2 s, ends in 5.
  CoroutineController::StartCoroutine(Then([&] { ++ran; }), "k", false, [&](bool stopped) {
    callbacks.push_back((stopped ? "true@" : "false@") + std::to_string(Time::frameCount()));
  });
  RunFrames(2, kStep);  // the routine has waited 1 s of real time since frame 1
  CoroutineController::StopCoroutine("k");
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning("k"));
  EXPECT_EQ(events.finished, (std::vector<std::string>{"k:true@2"}));
  EXPECT_TRUE(callbacks.empty());
  // The key is free at once.
  int replacement = 0;
  CoroutineController::DoAfterGivenTime(0.2f, [&] { ++replacement; }, "k");
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("k"));
  int64_t frame = FrameWhen([&] { return !callbacks.empty(); });
  EXPECT_EQ(frame, 11) << "the pending 1 s wait ends";
  EXPECT_EQ(callbacks, (std::vector<std::string>{"true@11"}));
  EXPECT_EQ(ran, 0) << "a stopped routine is not advanced again";
  EXPECT_EQ(replacement, 1);
  EXPECT_EQ(events.finished, (std::vector<std::string>{"k:true@2", "k:false@5"}));
  EXPECT_TRUE(Warnings().empty());

  CoroutineController::StopCoroutine("nope");
  EXPECT_EQ(Warnings(), (std::vector<std::string>{DoesNotExist("nope")}));
}

TEST_F(TimersTest, AfterResetAnOlderRoutineEndingLeavesTheNewerOneUnderItsKey) {
  int oldRuns = 0, newRuns = 0;
  CoroutineController::DoAfterGivenTime(0.3f, [&] { ++oldRuns; }, "k");
  RunFrames(1, kStep);
  // Reset empties the registry but stops nothing. The old routine still ends in frame 4 and finds
  // that the `k` now registered is not its own, hence the warning about a missing key although the
  // new one is there. The new one, started in frame 1, ends in frame 12.
  CoroutineController::Reset();
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning("k"));
  CoroutineController::DoAfterGivenTime(1, [&] { ++newRuns; }, "k");
  RunFrames(5, kStep);
  EXPECT_EQ(oldRuns, 1) << "routines registered before the reset keep running";
  EXPECT_EQ(Warnings(), (std::vector<std::string>{DoesNotExist("k")}));
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("k")) << "the newer one keeps its key";
  CoroutineController::DoAfterGivenTime(0.1f, [] {}, "k");
  EXPECT_EQ(Warnings().back(), AlreadyExists("k"));
  RunFrames(10, kStep);
  EXPECT_EQ(newRuns, 1);
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning("k"));
}

TEST_F(TimersTest, ANullRoutineWithAKeyEndsAfterOneFrame) {
  std::vector<bool> callbacks;
  // A routine with nothing to run is still registered under its key and ends in the normal way,
  // with false for not stopped.
  CoroutineController::StartCoroutine(Routine(), "empty", false, [&](bool stopped) { callbacks.push_back(stopped); });
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning("empty"));
  RunFrames(1, kStep);
  EXPECT_EQ(callbacks, (std::vector<bool>{false}));
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning("empty"));
}

// ---------------------------------------------------------------- nesting, pause, failures

Routine Inner(std::vector<std::string>& trace, bool fail) {
  trace.push_back("inner1@" + std::to_string(Time::frameCount()));
  co_yield platform::NextFrame();
  if (fail) throw std::runtime_error("inner failed");
  trace.push_back("inner2@" + std::to_string(Time::frameCount()));
  co_yield platform::NextFrame();
}

Routine Outer(std::vector<std::string>& trace, bool fail) {
  trace.push_back("outer1@" + std::to_string(Time::frameCount()));
  // Yielding a routine makes the runner advance it to its end before this one goes on. No frame is
  // lost at either join: inner1 shares frame 1 with outer1, and Inner's last wait ends in frame 3,
  // where outer2 follows.
  co_yield Inner(trace, fail);
  trace.push_back("outer2@" + std::to_string(Time::frameCount()));
}

TEST_F(TimersTest, NestedRoutinesRunToTheirEndAndHonourPauseAndStop) {
  struct Case {
    const char* name;
    std::function<void(ZorCoroutine&)> afterFrame1;  // while the inner routine waits
    std::vector<std::string> trace;
    std::vector<std::string> callbacks;
  };
  std::vector<Case> cases = {
      {"plain", [](ZorCoroutine&) {}, {"outer1@1", "inner1@1", "inner2@2", "outer2@3"}, {"false@3"}},
      {"paused_two_frames",
       [this](ZorCoroutine& c) {
         // Frames 2 and 3 pass while paused, so the steps expected in frames 2 and 3 move to 4 and
         // 5.
         c.Pause();
         RunFrames(2, kStep);
         c.Resume();
       },
       {"outer1@1", "inner1@1", "inner2@4", "outer2@5"},
       {"false@5"}},
      {"stopped", [](ZorCoroutine& c) { CoroutineController::StopCoroutine(c.Key); }, {"outer1@1", "inner1@1"},
       {"true@2"}},
  };
  for (const Case& c : cases) {
    ResetWorld();
    ZorbitLog::ZorLog::IsDebugModeOn = true;
    std::shared_ptr<ZorCoroutine> record;
    // Subscribed before the start, because the event is raised inside StartCoroutine and is the
    // way this test gets the record it needs for Pause and Resume.
    CoroutineController::CoroutineStarted.Subscribe([&](const std::shared_ptr<ZorCoroutine>& r) { record = r; });
    std::vector<std::string> trace, callbacks;
    CoroutineController::StartCoroutine(Outer(trace, false), "nest", false, [&](bool stopped) {
      callbacks.push_back((stopped ? "true@" : "false@") + std::to_string(Time::frameCount()));
    });
    ASSERT_TRUE(record);
    RunFrames(1, kStep);
    c.afterFrame1(*record);
    RunFrames(8, kStep);
    EXPECT_EQ(trace, c.trace) << c.name;
    EXPECT_EQ(callbacks, c.callbacks) << c.name;
    EXPECT_FALSE(CoroutineController::IsCoroutineRunning("nest")) << c.name;
  }
  EXPECT_TRUE(Warnings().empty());
}

Routine ThrowsAtOnce() {
  // The first step succeeds; the throw comes in the second, in frame 2, the same frame in which
  // Inner fails.
  co_yield platform::NextFrame();
  throw std::logic_error("routine failed");
}

TEST_F(TimersTest, AnExceptionAtAnyDepthIsLoggedAndEndsOnlyThatRoutine) {
  std::vector<std::string> trace;
  std::vector<bool> failedCallbacks, nestedCallbacks;
  int other = 0;
  CoroutineController::StartCoroutine(ThrowsAtOnce(), "top", false, [&](bool s) { failedCallbacks.push_back(s); });
  CoroutineController::StartCoroutine(Outer(trace, true), "nested", false, [&](bool s) { nestedCallbacks.push_back(s); });
  CoroutineController::DoAfterGivenTime(0.5f, [&] { ++other; }, "other");
  RunFrames(10, kStep);
  // Both fail in frame 2 and are logged in the order they were started. The callbacks get false,
  // since a failure counts as an end and not as a stop.
  EXPECT_EQ(log_.Texts(LogChannel::Exception), (std::vector<std::string>{"routine failed", "inner failed"}));
  EXPECT_EQ(failedCallbacks, (std::vector<bool>{false}));
  EXPECT_EQ(nestedCallbacks, (std::vector<bool>{false}));
  EXPECT_EQ(trace, (std::vector<std::string>{"outer1@1", "inner1@1"})) << "the outer routine does not go on";
  EXPECT_EQ(other, 1);
  EXPECT_TRUE(CoroutineController::Coroutines.empty()) << "failed routines free their keys";
}

// ---------------------------------------------------------------- the host

TEST_F(TimersTest, OneHostKeepsRoutinesAcrossSceneChanges) {
  int ran = 0;
  CoroutineController::DoAfterGivenTime(0.5f, [&] { ++ran; });
  CoroutineController::DoAfterGivenTime(0.5f, [&] { ++ran; }, "keyed");
  platform::Scene::CreateObject("level object");
  // Unloaded while both waits are pending: the routines go on because their host object outlives
  // the scene. The missing level object below proves that the unload did take effect.
  platform::Scene::UnloadScene();
  RunFrames(10, kStep);
  EXPECT_EQ(ran, 2);
  auto hosts = platform::Scene::FindObjectsOfType<CoroutineWorker>();
  ASSERT_EQ(hosts.size(), 1u);
  EXPECT_EQ(hosts[0]->name(), "_CoroutineWorker");
  EXPECT_EQ(platform::Scene::Find("level object"), nullptr);
}

TEST_F(TimersTest, WithTheDebugSwitchOffRefusalsWriteNothing) {
  ZorbitLog::ZorLog::IsDebugModeOn = false;
  CoroutineController::DoAfterGivenTime(1, [] {}, "k");
  // This refused start and the stop of an unknown key both warn in the tests above; with the
  // switch off, no channel may receive a line.
  CoroutineController::DoAfterGivenTime(1, [] {}, "k");
  CoroutineController::StopCoroutine("missing");
  EXPECT_TRUE(log_.Lines().empty());
}

}  // namespace
