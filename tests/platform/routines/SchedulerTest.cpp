/*
 * Checks how coroutine routines are advanced: a routine runs up to its first yield inside Start,
 * and frames then resume it whenever its current wait is over. Small routines leave marks in a
 * trace, a log or a flag, and the tests compare these marks with the number of frames run. A table
 * of waits covers game time, real time, fixed steps, predicates and nested routines at several
 * time scales. The rest covers the ways a routine ends: by finishing, by its own handle, by an
 * exception, or with the object or component that hosts it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/routines/Scheduler.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using platform::Routine;
using platform::Scheduler;
using platform::Time;

class SchedulerTest : public testing_support::SceneTest {};

// Shared by every test that runs Steps, so each clears it before starting one; otherwise marks
// from an earlier test would be counted.
std::vector<std::string> gTrace;

Routine Steps() {
  gTrace.push_back("step1");
  co_yield platform::NextFrame();
  gTrace.push_back("step2");
  co_yield platform::NextFrame();
  gTrace.push_back("step3");
}

TEST_F(SchedulerTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
  gTrace.clear();
  auto h = Scheduler::Start(Steps());
  // No frame has run yet, so this mark can only come from Start itself.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"step1"}));
  EXPECT_TRUE(h.Running());
  RunFrames(1);
  EXPECT_EQ(gTrace.size(), 2u);
  RunFrames(1);
  EXPECT_EQ(gTrace.size(), 3u);
  // The third step has no yield after it, so the routine ends in the very frame that ran it, not
  // one frame later.
  EXPECT_FALSE(h.Running());
}

// The wait is stored as a function and built inside the running test, after its time scale is set.
// That also lets a case change the clock's settings before the wait exists.
struct WaitCase {
  const char* name;
  std::function<platform::Wait()> wait;
  float timeScale;
  int expectedFrames;  // frames of 0.1 s until the routine ends
};

class WaitKinds : public SchedulerTest, public ::testing::WithParamInterface<WaitCase> {};

Routine WaitOnce(platform::Wait w, bool& done) {
  co_yield std::move(w);
  done = true;
}

// A nested routine keeps a reference to its flag after the lambda that built it has returned, so
// the flag has to be static. Nobody reads it.
bool& Sink() {
  static bool ignored = false;
  return ignored;
}

TEST_P(WaitKinds, EndsInTheExpectedFrame) {
  const WaitCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  bool done = false;
  Scheduler::Start(WaitOnce(c.wait(), done));
  int frames = 0;
  // The cap keeps a wait that never ends from hanging the run. A case that expects 100 frames
  // therefore means the routine did not finish at all.
  while (!done && frames < 100) {
    RunFrames(1, 0.1);
    ++frames;
  }
  EXPECT_EQ(frames, c.expectedFrames);
}

// With frames of 0.1 s a wait of 0.35 s ends in the 4th, as 0.3 is too little and 0.4 enough. At
// half speed a frame adds 0.05 s of game time, which makes 7. Real-time waits take 4 frames
// whether the scale is 0 or 2.
INSTANTIATE_TEST_SUITE_P(
    Table, WaitKinds,
    ::testing::Values(
        WaitCase{"next_frame", [] { return platform::NextFrame(); }, 1, 1},
        WaitCase{"game_seconds", [] { return platform::WaitForSeconds(0.35); }, 1, 4},
        WaitCase{"game_seconds_half_speed", [] { return platform::WaitForSeconds(0.35); }, 0.5f, 7},
        WaitCase{"game_seconds_frozen", [] { return platform::WaitForSeconds(0.1); }, 0, 100},
        WaitCase{"real_seconds_frozen", [] { return platform::WaitForSecondsRealtime(0.35); }, 0, 4},
        WaitCase{"fixed_step", [] { return platform::WaitForFixedStep(); }, 1, 1},
        WaitCase{"end_of_frame", [] { return platform::WaitForEndOfFrame(); }, 1, 1},
        WaitCase{"predicate_true_waits_a_frame", [] { return platform::WaitUntil([] { return true; }); }, 1, 1},
        WaitCase{"predicate_on_frame", [] { return platform::WaitUntil([] { return Time::frameCount() >= 3; }); }, 1,
                 3},
        // With the game clock stopped, only waits on game time stand still.
        WaitCase{"next_frame_frozen", [] { return platform::NextFrame(); }, 0, 1},
        WaitCase{"real_seconds", [] { return platform::WaitForSecondsRealtime(0.35); }, 2, 4},
        WaitCase{"fixed_step_frozen", [] { return platform::WaitForFixedStep(); }, 0, 100},
        WaitCase{"fixed_step_longer_than_a_frame",
                 [] {
                   // A fixed step of 0.25 s first comes due in the 3rd frame, at 0.3 s. It is set
                   // here, before the wait starts, so that no other case builds its wait under it.
                   Time::SetFixedDeltaTime(0.25f);
                   return platform::WaitForFixedStep();
                 },
                 1, 3},
        WaitCase{"end_of_frame_frozen", [] { return platform::WaitForEndOfFrame(); }, 0, 1},
        WaitCase{"predicate_frozen", [] { return platform::WaitUntil([] { return Time::frameCount() >= 3; }); }, 0, 3},
        WaitCase{"while_frozen", [] { return platform::WaitWhile([] { return Time::frameCount() < 2; }); }, 0, 2},
        WaitCase{"nested_routine_on_game_time",
                 [] {
                   // The inner 0.25 s end in the 3rd frame, at 0.3 s, and the outer routine goes
                   // on in that same frame: nesting costs no extra one.
                   return platform::Wait{platform::Wait::Kind::Nested, 0, {},
                                         std::make_shared<Routine>(WaitOnce(platform::WaitForSeconds(0.25), Sink())),
                                         {}};
                 },
                 1, 3},
        WaitCase{"nested_routine_frozen",
                 [] {
                   return platform::Wait{platform::Wait::Kind::Nested, 0, {},
                                         std::make_shared<Routine>(WaitOnce(platform::WaitForSeconds(0.25), Sink())),
                                         {}};
                 },
                 0, 100},
        WaitCase{"nested_routine_on_real_time_frozen",
                 [] {
                   // The outer wait has no clock of its own. It follows the inner routine, so with
                   // game time stopped this one ends while the game-time one above stands still.
                   return platform::Wait{
                       platform::Wait::Kind::Nested, 0, {},
                       std::make_shared<Routine>(WaitOnce(platform::WaitForSecondsRealtime(0.25), Sink())), {}};
                 },
                 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

Routine Inner(std::vector<int>& log) {
  log.push_back(1);
  co_yield platform::NextFrame();
  log.push_back(2);
}

Routine Outer(std::vector<int>& log) {
  log.push_back(0);
  // Yielding a routine makes the outer one wait for its end. Both write to the same log, so the
  // numbers give the true order of the steps.
  co_yield Inner(log);
  log.push_back(3);
}

TEST_F(SchedulerTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  std::vector<int> log;
  Scheduler::Start(Outer(log));
  // Start runs the inner routine's first step too: 0 and 1 are there before any frame. The next
  // frame then finishes the inner one and resumes the outer, adding 2 and 3 together.
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  RunFrames(1);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}

Routine StopsItself(platform::RoutineHandle& self, int& after) {
  // This first yield is needed: the caller's handle is assigned only when Start returns, so a Stop
  // in the first step would act on a handle that is still empty.
  co_yield platform::NextFrame();
  self.Stop();
  after = 1;  // the step that stopped the routine still finishes
  co_yield platform::NextFrame();
  after = 2;  // never reached
}

TEST_F(SchedulerTest, StoppingFromInsideFinishesTheStepAndNeverResumes) {
  platform::RoutineHandle h;
  int after = 0;
  h = Scheduler::Start(StopsItself(h, after));
  // The stop happens in the first frame; the other two give the routine the chance to resume
  // wrongly and set the value to 2.
  RunFrames(3);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(h.Running());
}

Routine Throws(int& reached) {
  reached = 1;
  // Yielding first moves the throw out of Start and into a frame, where other routines are being
  // advanced as well.
  co_yield platform::NextFrame();
  throw std::runtime_error("boom");
}

TEST_F(SchedulerTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
  platform::LogCapture capture;
  int reached = 0;
  gTrace.clear();
  auto bad = Scheduler::Start(Throws(reached));
  // Started after the failing routine, and still waiting at its second yield after one frame, so
  // it must be running if the exception was contained.
  auto good = Scheduler::Start(Steps());
  RunFrames(1);
  EXPECT_FALSE(bad.Running());
  EXPECT_TRUE(good.Running());
  EXPECT_EQ(capture.Count(platform::LogChannel::Exception), 1u);
  EXPECT_TRUE(capture.Contains("boom"));
}

class Host : public platform::Component {};

// It never finishes by itself, so a handle that is no longer running proves that something stopped
// it. The counter also shows whether it is still being resumed.
Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_yield platform::NextFrame();
  }
}

TEST_F(SchedulerTest, HostedRoutinesStopOnDeactivationAndDestructionButNotOnDisable) {
  struct Case {
    const char* what;
    std::function<void(platform::GameObject&, Host&)> act;
    bool keepsRunning;
  };
  std::vector<Case> cases = {
      {"component disabled", [](platform::GameObject&, Host& h) { h.SetEnabled(false); }, true},
      {"object deactivated", [](platform::GameObject& o, Host&) { o.SetActive(false); }, false},
      {"parent deactivated",
       [](platform::GameObject& o, Host&) { o.transform().parent()->gameObject().SetActive(false); }, false},
      {"object destroyed", [](platform::GameObject& o, Host&) { platform::Scene::Destroy(&o); }, false},
      {"component destroyed", [](platform::GameObject&, Host& h) { platform::Scene::Destroy(&h); }, false},
  };
  for (auto& c : cases) {
    ResetWorld();
    auto& parent = platform::Scene::CreateObject("parent");
    auto& o = platform::Scene::CreateObject("o", &parent.transform());
    auto* host = o.AddComponent<Host>();
    // Two of the cases destroy something, and after the object is gone o may not be touched. The
    // Ref tells whether it can still be reactivated below.
    platform::Ref<platform::GameObject> alive(&o);
    int ticks = 0;
    auto h = host->StartCoroutine(Forever(ticks));
    RunFrames(1);
    c.act(o, *host);
    RunFrames(2);
    // The two frames before this check leave time for a requested destruction to be carried out
    // before the handle is asked.
    EXPECT_EQ(h.Running(), c.keepsRunning) << c.what;
    if (!c.keepsRunning) {
      int before = ticks;
      if (alive) o.SetActive(true);
      RunFrames(2);
      EXPECT_EQ(ticks, before) << c.what << ": does not restart on reactivation";
    }
  }
}

}  // namespace
