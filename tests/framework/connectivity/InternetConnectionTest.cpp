/*
 * Drives the connection controller and its ping through a fake reachability source and a fake
 * pinger, with time moved on by stepping frames. A test sets the fake's answer, lets frames or
 * seconds pass, and compares what arrived through StatusChanged, deferred actions or ping
 * callbacks. The fakes have to be installed before Initialize, which reads reachability at once.
 * The ping tests reuse the same fixture and complete echoes by hand, or leave them unanswered to
 * reach the time-out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/connectivity/InternetConnectionController.h"
#include "framework/log/ZorLog.h"
#include "framework/timers/CoroutineController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/Ping.h"
#include "platform/net/Reachability.h"
#include "support/SceneFixture.h"

using platform::NetworkReachability;
using ZorbitUtils::InternetConnectionController;

namespace {

constexpr auto None = NetworkReachability::NotReachable;
constexpr auto Carrier = NetworkReachability::ReachableViaCarrierDataNetwork;
constexpr auto Lan = NetworkReachability::ReachableViaLocalAreaNetwork;

class ConnectivityTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    platform::Reachability::Install(reach_);
    platform::Pinger::Install(pinger_);
    // The controller's messages go through ZorLog, which writes nothing while this switch is off,
    // so the tests that look for warning texts depend on it.
    ZorbitLog::ZorLog::IsDebugModeOn = true;
    InternetConnectionController::StatusChanged.Subscribe([this](bool v) { events_.push_back(v); });
  }
  // The base teardown runs while the fakes are still installed; they are taken out last so that
  // they do not carry over into the next test.
  void TearDown() override {
    ZorbitLog::ZorLog::IsDebugModeOn = false;
    SceneTest::TearDown();
    platform::Reachability::Install(nullptr);
    platform::Pinger::Install(nullptr);
  }

  std::shared_ptr<platform::FakeReachability> reach_ = std::make_shared<platform::FakeReachability>();
  std::shared_ptr<platform::FakePinger> pinger_ = std::make_shared<platform::FakePinger>();
  std::vector<bool> events_;
  platform::LogCapture log_;
};

TEST_F(ConnectivityTest, ReachabilitySequences) {
  struct Step {
    NetworkReachability value;
    std::vector<bool> events;  // raised within the next second
    bool connected;
  };
  struct Sequence {
    const char* what;
    NetworkReachability initial;
    // Events raised inside Initialize itself, before any frame runs. An online start raises true,
    // while an offline start raises nothing rather than false.
    std::vector<bool> atInitialize;
    std::vector<Step> steps;
  };
  // Events mark a change between offline and online, not a change of network. Going from Carrier
  // to Lan keeps connected at true and raises nothing, whereas Lan, None, Lan raises false and
  // then true.
  const Sequence sequences[] = {
      {"offline start", None, {}, {{None, {}, false}, {Lan, {true}, true}, {None, {false}, false}}},
      {"online start", Lan, {true}, {{Lan, {}, true}, {None, {false}, false}, {Carrier, {true}, true}}},
      {"carrier to LAN and back raises nothing", Carrier, {true}, {{Lan, {}, true}, {Carrier, {}, true}}},
      {"airplane mode on and off", Lan, {true}, {{None, {false}, false}, {None, {}, false}, {Lan, {true}, true}}},
  };
  for (const Sequence& s : sequences) {
    ResetWorld();
    events_.clear();
    // ResetWorld drops the subscription made in SetUp, so each sequence subscribes again. If both
    // handlers were live, a single change would be recorded twice and {true} would arrive as
    // {true, true}.
    InternetConnectionController::StatusChanged.Subscribe([this](bool v) { events_.push_back(v); });
    reach_->Set(s.initial);
    InternetConnectionController::Initialize();
    EXPECT_EQ(events_, s.atInitialize) << s.what;
    for (size_t i = 0; i < s.steps.size(); ++i) {
      // Cleared before each step so that the comparison sees that step's events alone. The
      // one-second run that follows is long enough for one poll to notice the new value.
      events_.clear();
      reach_->Set(s.steps[i].value);
      RunFor(1.0);
      EXPECT_EQ(events_, s.steps[i].events) << s.what << ", step " << i;
      EXPECT_EQ(InternetConnectionController::HasConnection(), s.steps[i].connected) << s.what << ", step " << i;
    }
  }
}

// The read counter shows the schedule: Initialize reads once at once (1), a repeated Initialize
// adds nothing (1), the next frame makes the first poll (2), and three more seconds add three
// reads (5). A second poll loop would make the count grow faster.
TEST_F(ConnectivityTest, PollsOnceASecondFromTheFrameAfterInitializeAndOnlyOnce) {
  InternetConnectionController::Initialize();
  EXPECT_EQ(reach_->Reads(), 1);
  InternetConnectionController::Initialize();
  EXPECT_EQ(reach_->Reads(), 1);
  RunFrames(1);
  EXPECT_EQ(reach_->Reads(), 2);  // the keyed poll's first read
  RunFor(3.0);
  EXPECT_EQ(reach_->Reads(), 5);
}

TEST_F(ConnectivityTest, DeferredActionsRunOnceWhenOnlineInSubscriptionOrder) {
  InternetConnectionController::Initialize();
  std::vector<std::string> ran;
  // Queued rather than run, because the fake still reports no connection; the 1.5 seconds below
  // include polls that must not release the actions.
  InternetConnectionController::DoAfterConnectionAvailable([&] { ran.push_back("a"); });
  InternetConnectionController::DoAfterConnectionAvailable([&] { ran.push_back("b"); });
  RunFor(1.5);
  EXPECT_TRUE(ran.empty());
  reach_->Set(Lan);
  RunFor(1.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  reach_->Set(None);
  RunFor(1.0);
  reach_->Set(Lan);
  RunFor(1.0);
  // The second return to online leaves the list as it was, so an action leaves the queue once it
  // has run.
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  // While online the action runs inside the call itself: its entry is checked with no frame in
  // between.
  InternetConnectionController::DoAfterConnectionAvailable([&] { ran.push_back("now"); });
  EXPECT_EQ(ran.back(), "now");
}

TEST_F(ConnectivityTest, DeferredActionWaitsThroughADropAndRunsAtTheReturn) {
  reach_->Set(Lan);
  InternetConnectionController::Initialize();
  reach_->Set(None);
  RunFor(1.0);
  // The drop must have been noticed before the action is added. If the controller still counted as
  // connected, the action would run immediately and the test would not show any waiting.
  ASSERT_FALSE(InternetConnectionController::HasConnection());
  int runs = 0;
  InternetConnectionController::DoAfterConnectionAvailable([&] { ++runs; });
  reach_->Set(Carrier);
  RunFor(1.0);
  EXPECT_EQ(runs, 1);
  reach_->Set(None);
  RunFor(1.0);
  reach_->Set(Lan);
  RunFor(1.0);
  EXPECT_EQ(runs, 1);
}

class PingTest : public ConnectivityTest {
 protected:
  // Starts a ping; the echo goes out in the next frame.
  void Ping(int32_t override = -1) {
    // An override of -1 selects the default time-out, which the cases below place at 100 ms; a
    // value such as 250 replaces it for this ping.
    InternetConnectionController::PingGoogle([this](bool ok) { results_.push_back(ok); }, override);
  }
  // Needs at least one echo already sent, since back() on an empty list is undefined. A frame
  // therefore has to run between Ping and this call.
  std::shared_ptr<platform::FakePinger::Echo> LastEcho() { return pinger_->Echoes().back(); }
  std::vector<bool> results_;
};

TEST_F(PingTest, AnswerWithinTheTimeOutSucceedsAndOneLaterFails) {
  struct Case {
    int32_t override;
    int32_t time;
    bool ok;
    const char* warning;
  };
  // The limit is inclusive: 100 passes against the default and 101 fails, and likewise 250 and 251
  // with the override. A time of -1 lies below the limit but still fails, so a negative time is
  // not taken for a fast answer.
  const Case cases[] = {
      {-1, 0, true, nullptr},
      {-1, 100, true, nullptr},   // exactly the default time-out
      {-1, 101, false, "Rateus Timeout. ping.time:101"},
      {250, 250, true, nullptr},
      {250, 251, false, "Rateus Timeout. ping.time:251"},
      {-1, -1, false, "Rateus Timeout. ping.time:-1"},  // done without an answer (no ICMP here)
  };
  for (const Case& c : cases) {
    results_.clear();
    log_.Clear();
    Ping(c.override);
    RunFrames(1);
    ASSERT_FALSE(pinger_->Echoes().empty());
    EXPECT_EQ(LastEcho()->host, "8.8.8.8");
    LastEcho()->done = true;
    LastEcho()->time = c.time;
    RunFrames(2);
    EXPECT_EQ(results_, std::vector<bool>{c.ok}) << c.time;
    EXPECT_FALSE(LastEcho()->open);
    if (c.warning) {
      EXPECT_TRUE(log_.Contains(c.warning)) << c.warning;
    } else {
      EXPECT_EQ(log_.Count(platform::LogChannel::Warning), 0u) << c.time;
    }
    // An answer, late or not, must also end the time-out coroutine. One left running could act on
    // a later ping.
    EXPECT_FALSE(ZorbitCoroutine::CoroutineController::IsCoroutineRunning("PingSkipTimer"));
    RunFrames(2);
  }
}

TEST_F(PingTest, UnansweredEchoIsGivenUpOneFramePlusTheTimeOutAfterItWasSentAndItsSocketClosed) {
  Ping();
  EXPECT_TRUE(pinger_->Echoes().empty());  // the routine's first step runs a frame after the start
  RunFrames(1);
  ASSERT_EQ(pinger_->Echoes().size(), 1u);
  // Measured from the frame in which the echo went out, not from the call to Ping. The loop below
  // gives up after one second, so a callback that never comes fails the test instead of hanging
  // it.
  double sentAt = platform::Time::unscaledTime();
  while (results_.empty() && platform::Time::unscaledTime() - sentAt < 1.0) RunFrames(1);
  double waited = platform::Time::unscaledTime() - sentAt;
  EXPECT_EQ(results_, std::vector<bool>{false});
  // The lower bound is 0.12 s, the 0.1 s time-out plus one 0.02 s frame. The upper bound of 0.16 s
  // leaves room for three frames, and 1e-9 absorbs floating-point rounding.
  EXPECT_GE(waited, 0.1 + 0.02 - 1e-9);
  EXPECT_LE(waited, 0.1 + 0.02 * 3 + 1e-9);
  EXPECT_TRUE(log_.Contains("Ping failed."));
  EXPECT_FALSE(LastEcho()->open);
}

TEST_F(PingTest, SecondPingWhileOneRunsIsRefusedAndNeverCalledBack) {
  Ping();
  Ping();
  EXPECT_TRUE(log_.Contains("Coroutine ALREADY exists! Key: PingRoutine"));
  RunFrames(1);
  EXPECT_EQ(pinger_->Echoes().size(), 1u);
  RunFor(1.0);
  // A single false, from the first ping timing out. Had the refused ping kept its callback, there
  // would be two results.
  EXPECT_EQ(results_, std::vector<bool>{false});
}

// The second ping starts right after the first succeeds and is left unanswered. It must time out
// by itself within 0.3 s, which needs the first ping's coroutines to be gone: a leftover one under
// the same key would make the new start be refused with "ALREADY exists".
TEST_F(PingTest, PingRightAfterASuccessGetsItsOwnTimeOut) {
  Ping();
  RunFrames(1);
  LastEcho()->done = true;
  LastEcho()->time = 10;
  RunFrames(2);
  ASSERT_EQ(results_, std::vector<bool>{true});
  Ping();
  RunFrames(1);
  ASSERT_EQ(pinger_->Echoes().size(), 2u);
  RunFor(0.3);
  EXPECT_EQ(results_, (std::vector<bool>{true, false}));
  EXPECT_FALSE(log_.Contains("ALREADY exists"));
  EXPECT_TRUE(log_.Contains("Ping failed."));
}

}  // namespace
