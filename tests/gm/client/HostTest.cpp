// The GM host: the start-up gate's timing in each case, the update check, the pause and focus
// events around the first frame, and the waiting actions of the client and the gate.

#include <gtest/gtest.h>

#include "framework/connectivity/InternetConnectionController.h"
#include "gm/client/ZorGm.h"
#include "gm/client/ZorGmIDFAController.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/loop/Loop.h"
#include "support/GmTestFixture.h"

namespace {

using namespace ZorbitGM;
using testsupport::GmTest;
using testsupport::InitializeAnswer;
using testsupport::ScriptedAnswer;
using nlohmann::json;

const char* kInitialize = "/tracker/initialize";

// Notes the frame in which the gate opened and the frame in which the handshake was decided, so
// tests can compare the two. Both subscriptions exist before the host does, and -1 means that the
// event has not happened yet.
class HostTest : public GmTest {
 protected:
  void SetUp() override {
    GmTest::SetUp();
    ZorGmControllerBase::Initialized.Subscribe([this] { gateFrame = platform::Time::frameCount(); });
    ZorGm::StatusChanged.Subscribe([this](InitializationStatus s) {
      if (s == InitializationStatus::Failed || s == InitializationStatus::WaitingToConnectInternet ||
          s == InitializationStatus::Initialized)
        if (decidedFrame < 0) decidedFrame = platform::Time::frameCount();
    });
  }

  int64_t gateFrame = -1;
  int64_t decidedFrame = -1;  // the frame in which the settings were decided
};

// The gate opens one fixed step (20 ms of game time) after the provider decided, and the keyed
// delayed action behind it starts one frame after its request: so with 20 ms frames, two frames
// after the deciding frame; with 10 ms frames, three.
enum class GateCase { SuccessWithSettings, SuccessWithoutSettings, FailedHandshake, NoConnection, Offline, ShortFrames };

struct GateParam {
  const char* name;
  GateCase kind;
  double frameStep;
  int64_t framesAfter;
};

class GateTimingTest : public HostTest, public ::testing::WithParamInterface<GateParam> {};

TEST_P(GateTimingTest, OpensOneFixedStepAfterTheSettingsAreDecided) {
  // SuccessWithoutSettings and ShortFrames fall through to the default, as the server's standard
  // answer already suits them.
  switch (GetParam().kind) {
    case GateCase::SuccessWithSettings:
      server.Script(kInitialize, ScriptedAnswer::Json(InitializeAnswer(3, json::object(), json{{"a", 1}})));
      break;
    case GateCase::FailedHandshake: server.Script(kInitialize, ScriptedAnswer::Code(1)); break;
    case GateCase::NoConnection: reachability->Set(platform::NetworkReachability::NotReachable); break;
    case GateCase::Offline: UseServer(false); break;
    default: break;
  }
  CreateHost();
  for (int i = 0; i < 20; ++i) {
    // Frames run singly, and the transport is drained after each one, so an answer is ready for
    // the next frame whatever the speed of the machine. The frame counts compared below depend on
    // this.
    RunFrames(1, GetParam().frameStep);
    transport->WaitIdle();
    // In the deciding frame itself, and until the event has been raised, the gate must still read
    // as closed.
    if (gateFrame < 0 && decidedFrame >= 0) {
      EXPECT_FALSE(ZorGmControllerBase::IsInitialized());
    }
  }
  ASSERT_GE(decidedFrame, 0);
  EXPECT_EQ(gateFrame - decidedFrame, GetParam().framesAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GateTimingTest,
    ::testing::Values(GateParam{"SuccessWithSettings", GateCase::SuccessWithSettings, 0.02, 2},
                      GateParam{"SuccessWithoutSettings", GateCase::SuccessWithoutSettings, 0.02, 2},
                      GateParam{"FailedHandshake", GateCase::FailedHandshake, 0.02, 2},
                      GateParam{"NoConnection", GateCase::NoConnection, 0.02, 2},
                      GateParam{"Offline", GateCase::Offline, 0.02, 2},
                      GateParam{"TenMillisecondFrames", GateCase::ShortFrames, 0.01, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostTest, DoAfterInitializedOfTheGateRunsAtOnceWhenOpen) {
  std::vector<std::string> order;
  ZorGmControllerBase::DoAfterInitialized([&] { order.push_back("before"); });
  CreateHost();
  ASSERT_GT(FramesUntil([] { return ZorGmControllerBase::IsInitialized(); }), 0);
  ZorGmControllerBase::DoAfterInitialized([&] { order.push_back("after"); });
  // No frame has run since the second action was added, so its presence proves that it ran inside
  // the call.
  EXPECT_EQ(order, (std::vector<std::string>{"before", "after"}));
  // Further frames must not run either action again.
  Frames(10);
  EXPECT_EQ(order.size(), 2u);
  // The consent hook ran at the gate and asked nothing of the player.
  EXPECT_TRUE(log.Contains("Request Authorization is ONLY avaliable in iOS"));
}

TEST_F(HostTest, ClientDoAfterInitializedRunsInsideTheRaiseAndLaterAtOnce) {
  InitializationStatus seen = InitializationStatus::NotStarted;
  int64_t seenPlayer = 0;
  ZorGm::DoAfterInitialized([&](const json&, const ZorGmGameSettings&) {
    seen = ZorGm::Status();
    seenPlayer = ZorGm::PlayerId;
  });
  CreateHost();
  ASSERT_GT(FramesUntil([] { return ZorGm::IsInitialized(); }), 0);
  // The waiting action sees the player id already set while the status is still Initializing. It
  // may therefore use the answer's data, but must not test for Initialized.
  EXPECT_EQ(seen, InitializationStatus::Initializing);
  EXPECT_EQ(seenPlayer, 1001);
  bool ranNow = false;
  ZorGm::DoAfterInitialized([&] { ranNow = true; });
  EXPECT_TRUE(ranNow);
}

// The check runs once, when the gate opens, and compares the app's version with the minimum the
// server sent. Without a successful handshake there is no minimum to compare, so no update is
// demanded.
TEST_F(HostTest, UpdateCheckAtTheGate) {
  const float app = ZorGmConfig::VersionNumber(platform::Device::ApplicationVersion());
  // A version that could not be read as a positive number would make the cases below meaningless,
  // so the test stops here.
  ASSERT_GT(app, 0.0f) << platform::Device::ApplicationVersion();
  struct Case {
    const char* name;
    std::optional<double> minClientVersion;  // none: the handshake fails, the gate opens on the copy
    bool required;
    const char* line;
  };
  const Case cases[] = {
      {"newer required", app + 0.1, true, "Min Client Version requirement does NOT satisfied!"},
      {"this version", app, false, "MinClientVersion: "},
      {"older required", app - 0.1, false, "MinClientVersion: "},
      {"no successful handshake", std::nullopt, false, "Zorbit GM is not initialized yet!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own start-up, because the gate and its events are static. The log is
    // cleared afterwards so that a line from the previous case cannot satisfy this one.
    Restart();
    log.Clear();
    if (c.minClientVersion)
      server.Script(kInitialize, ScriptedAnswer::Json(InitializeAnswer(3, {{"minClientVersion", *c.minClientVersion}})));
    else
      server.Script(kInitialize, ScriptedAnswer::Code(4));
    int required = 0;
    ZorGmControllerBase::UpdateRequired.Subscribe([&] { ++required; });
    CreateHost();
    ASSERT_GT(FramesUntil([] { return ZorGmControllerBase::IsInitialized(); }), 0);
    // 600 frames of 20 ms are 12 seconds, long enough for the retry that follows a failure after
    // 10.
    Frames(600);  // a later success (after a failure) checks nothing again
    EXPECT_EQ(required, c.required ? 1 : 0);
    EXPECT_TRUE(log.Contains(c.line));
  }
}

TEST_F(HostTest, PauseAndFocusRaiseNothingDuringTheFirstFrame) {
  std::vector<std::string> events;
  ZorGmControllerBase::PauseStateChanged.Subscribe([&](bool p) { events.push_back(p ? "pause" : "resume"); });
  ZorGmControllerBase::FocusStateChanged.Subscribe([&](bool f) { events.push_back(f ? "focus" : "blur"); });
  CreateHost();
  // No frame has run since the host was created, so both calls fall into its first frame. They are
  // logged, but they neither raise events nor write the last active date.
  platform::Application::SetPaused(true);
  platform::Application::SetFocused(false);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.Contains("On first frame. Will not fire Pause event."));
  EXPECT_TRUE(log.Contains("On first frame. Will not fire Focus event."));
  EXPECT_FALSE(platform::Prefs::Instance().HasKey("gmLastActiveAt"));

  Frames(3);
  platform::Application::SetPaused(false);
  EXPECT_FALSE(platform::Prefs::Instance().HasKey("gmLastActiveAt"));  // only a pause writes it
  platform::Application::SetPaused(true);
  EXPECT_TRUE(platform::Prefs::Instance().HasKey("gmLastActiveAt"));
  platform::Application::SetFocused(true);
  // The list starts with "resume", which shows that the pause and blur of the first frame were
  // dropped and not delivered later.
  EXPECT_EQ(events, (std::vector<std::string>{"resume", "pause", "focus"}));
  EXPECT_TRUE(log.Contains("OnApplicationPause: True"));
}

TEST_F(HostTest, QuitStampsTheLastActiveDateAndRaisesApplicationQuit) {
  int quits = 0;
  ZorGmControllerBase::ApplicationQuit.Subscribe([&] { ++quits; });
  // The clock is fixed so that the stored date is predictable. Quitting writes the same key as a
  // pause does.
  platform::Clock::Set(1767225600000);  // 2026-01-01
  CreateHost();
  Frames(2);
  platform::Application::Quit();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(platform::Prefs::Instance().GetString("gmLastActiveAt"), "01 January 2026");
}

}  // namespace
