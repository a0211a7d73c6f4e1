/*
 * Checks when a vibration request reaches the device, by comparing the journal kept by Haptics
 * with the expected entries. Requests pass an enabled preference, are mapped from intensity to a
 * plain vibration or a feedback tick, and ticks are further limited to one per 100 ms. The journal
 * and the preferences are shared static state, so the fixture clears both around each test, and
 * time moves only when a test waits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/device/ZorVibrationController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Haptics.h"
#include "platform/prefs/Prefs.h"
#include "support/SceneFixture.h"

using platform::Haptics;
using ZorbitVibration::ZorVibrationController;
using ZorbitVibration::Models::VibrationIntensity;

namespace {

using Entry = Haptics::Entry;
const Entry kVibrate{Entry::Kind::Vibrate, 0};
Entry Tick(int32_t constant) { return {Entry::Kind::Feedback, constant}; }

class VibrationTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    platform::Prefs::Reset();
    Haptics::ClearJournal();
  }
  void TearDown() override {
    Haptics::ClearJournal();
    platform::Prefs::Reset();
    SceneTest::TearDown();
  }
  // Lets `ms` milliseconds of real time pass in 1 ms frames.
  void Wait(int ms) {
    // The 1 ms frame step lets the tests tell a gap of 99 ms from one of 100 ms. With 0 no frame
    // runs at all, so two requests fall at the same instant.
    if (ms > 0) RunFor(ms / 1000.0, 0.001);
  }
};

// A vibration is far too frequent for the platform log: only the controller's own debug lines
// exist, and they go through its gated logger, which is off in every build unless switched on.
TEST_F(VibrationTest, AVibrationWritesNothingToThePlatformLog) {
  ASSERT_FALSE(ZorbitLog::ZorLog::IsDebugModeOn);
  platform::LogCapture log;
  for (auto intensity : {VibrationIntensity::Default, VibrationIntensity::Soft, VibrationIntensity::Normal,
                         VibrationIntensity::Hard, VibrationIntensity::None}) {
    // Longer than the 100 ms limit, so no tick is dropped as too early. Four of the five requests
    // are recorded, because None produces nothing.
    Wait(200);
    ZorVibrationController::Vibrate(intensity);
  }
  EXPECT_EQ(Haptics::Journal().size(), 4u);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(VibrationTest, HapticTicksAreThrottledToOneEvery100Ms) {
  struct Case {
    int gapMs;
    size_t ticks;
  };
  // The boundary belongs to the allowed side: a second tick 99 ms after the first is dropped, and
  // one at exactly 100 ms is recorded.
  for (Case c : {Case{0, 1}, Case{50, 1}, Case{99, 1}, Case{100, 2}, Case{150, 2}}) {
    ResetWorld();
    Haptics::ClearJournal();
    Wait(1000);
    ZorVibrationController::Vibrate(VibrationIntensity::Soft);
    Wait(c.gapMs);
    ZorVibrationController::Vibrate(VibrationIntensity::Soft);
    EXPECT_EQ(Haptics::Journal().size(), c.ticks) << c.gapMs << " ms apart";
  }
}

// On the monotonic clock the requests fall at 0, 150 and 200 ms. The second is 150 ms after the
// first and passes; the third is just 50 ms after the second and is dropped, which leaves two
// ticks whatever the wall clock says.
TEST_F(VibrationTest, TheGapIsMeasuredOnTheMonotonicClockNotTheCalendar) {
  ZorVibrationController::Vibrate(VibrationIntensity::Soft);
  platform::Clock::Set(platform::Clock::UtcNowMs() - 3'600'000);  // the wall clock is set back an hour
  Wait(150);
  ZorVibrationController::Vibrate(VibrationIntensity::Soft);
  platform::Clock::Set(platform::Clock::UtcNowMs() + 7'200'000);  // and two hours forward
  Wait(50);
  ZorVibrationController::Vibrate(VibrationIntensity::Soft);
  EXPECT_EQ(Haptics::Journal(), (std::vector<Entry>{Tick(0), Tick(0)}));
}

TEST_F(VibrationTest, PlainVibrationsAreNeverThrottledAndDoNotMoveTheLastTick) {
  ZorVibrationController::Vibrate(VibrationIntensity::Soft);
  Wait(80);
  ZorVibrationController::Vibrate(VibrationIntensity::Default);
  ZorVibrationController::Vibrate(VibrationIntensity::Default);
  Wait(70);  // 150 ms after the tick, 70 ms after the plain vibrations
  // Passes because the gap is counted from the tick at 0 ms. If the plain vibrations had moved the
  // last-tick time, the gap would be 70 ms and this tick would be missing.
  ZorVibrationController::Vibrate(VibrationIntensity::Soft);
  EXPECT_EQ(Haptics::Journal(), (std::vector<Entry>{Tick(0), kVibrate, kVibrate, Tick(0)}));
}

TEST_F(VibrationTest, IntensitiesMapToTheirFeedbackConstants) {
  struct Case {
    VibrationIntensity intensity;
    std::vector<Entry> journal;
  };
  // Soft and Normal share constant 0 and Hard uses 1. None and a value outside the enum, such as
  // 9, are ignored without any journal entry.
  const Case cases[] = {
      {VibrationIntensity::Default, {kVibrate}},
      {VibrationIntensity::Soft, {Tick(0)}},
      {VibrationIntensity::Normal, {Tick(0)}},
      {VibrationIntensity::Hard, {Tick(1)}},
      {VibrationIntensity::None, {}},
      {static_cast<VibrationIntensity>(9), {}},
  };
  for (const Case& c : cases) {
    // Starts each case with no recent tick. Without it the Normal case, which follows Soft at
    // once, would be dropped by the 100 ms limit.
    ResetWorld();
    Haptics::ClearJournal();
    ZorVibrationController::Vibrate(c.intensity);
    EXPECT_EQ(Haptics::Journal(), c.journal) << ZorbitVibration::Models::ToString(c.intensity);
  }
}

TEST_F(VibrationTest, OnlyAStoredOneEnablesVibration) {
  struct Case {
    bool stored;
    int32_t value;
    bool enabled;
  };
  // A missing key counts as enabled, but a stored value must be exactly 1: both 0 and 2 switch
  // vibration off.
  for (Case c : {Case{false, 0, true}, Case{true, 1, true}, Case{true, 0, false}, Case{true, 2, false}}) {
    platform::Prefs::Reset();
    Haptics::ClearJournal();
    ResetWorld();
    // Written after the resets above, because Prefs::Reset would remove the value again.
    if (c.stored) platform::Prefs::Instance().SetInt(ZorVibrationController::EnabledKey, c.value);
    EXPECT_EQ(ZorVibrationController::VibrationEnabled(), c.enabled);
    for (auto i : {VibrationIntensity::Default, VibrationIntensity::Soft, VibrationIntensity::Hard})
      ZorVibrationController::Vibrate(i);
    EXPECT_EQ(Haptics::Journal().size(), c.enabled ? 2u : 0u);  // Hard is in Soft's 100 ms
  }
}

}  // namespace
