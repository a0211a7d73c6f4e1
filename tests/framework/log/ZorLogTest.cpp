/*
 * Checks which log calls produce a line, on which channel and with what exact text. A table of
 * cases feeds one parameterised test: it sets the global debug switch, builds a logger with the
 * case's component and threshold, makes the call and compares the captured lines. Two plain tests
 * cover the component name and the switch itself. The switch is static and shared by all loggers,
 * so its value outlives a single logger.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "framework/log/ZorLog.h"
#include "platform/core/Log.h"
#include "support/SceneFixture.h"

namespace {

using platform::LogChannel;
using ZorbitLog::DebugLevels;
using ZorbitLog::ZorLog;

struct LineCase {
  // Becomes the suffix of the generated test's name, so it must be unique within the table.
  const char* name;
  const char* component;
  DebugLevels threshold;
  bool debugOn;
  // Takes the logger by const reference, so the logging methods used in the table have to be
  // const.
  std::function<void(const ZorLog&)> call;
  std::optional<LogChannel> channel;  // none: nothing is written
  // Compared in full, blanks included. It is not read when channel is empty, because the test
  // returns before that.
  const char* text;
};

class ZorLogLines : public testing_support::SceneTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ZorLogLines, WriteTheirTextOnTheirChannelOrNothing) {
  const LineCase& c = GetParam();
  ZorLog::IsDebugModeOn = c.debugOn;
  ZorLog log(c.component, c.threshold);
  // Started just before the call, so the captured lines are those the call produces.
  platform::LogCapture capture;
  c.call(log);
  auto lines = capture.Lines();
  // The streamed message reads lines.front(), which is evaluated only if the expectation fails,
  // that is, when there is a line to show.
  if (!c.channel) {
    EXPECT_TRUE(lines.empty()) << lines.front().text;
    return;
  }
  // Must be an ASSERT: it stops the test before lines[0] is read from an empty list.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].channel, *c.channel);
  EXPECT_EQ(lines[0].text, c.text);
}

constexpr auto D = DebugLevels::Debug;
constexpr auto W = DebugLevels::Warning;

// Two gates decide whether a line appears. The switch comes first and silences even ShowLog at
// Special. The threshold then applies to Debug, Info, Warning and Error but not to ShowLog: with
// threshold Warning, Debug and Info write nothing while Warning and Error do. None lets everything
// through and Special blocks even Error. Level and channel are not the same thing: Debug writes on
// the Warning channel with a [DEBUG] mark, and ShowLog at Special writes on the Error channel.
INSTANTIATE_TEST_SUITE_P(
    Table, ZorLogLines,
    ::testing::Values(
        // The text: component part, optional [prefix], ": ", message.
        LineCase{"debug", "PanelManager", D, true, [](auto& l) { l.Debug("X"); }, LogChannel::Warning,
                 "[DEBUG] [PanelManager] : X"},
        LineCase{"info", "PanelManager", D, true, [](auto& l) { l.Info("X"); }, LogChannel::Info, "[PanelManager] : X"},
        LineCase{"warning", "PanelManager", D, true, [](auto& l) { l.Warning("X"); }, LogChannel::Warning,
                 "[PanelManager] : X"},
        LineCase{"error", "PanelManager", D, true, [](auto& l) { l.Error("X"); }, LogChannel::Error,
                 "[PanelManager] : X"},
        LineCase{"prefix", "PanelManager", D, true, [](auto& l) { l.Info("X", "P"); }, LogChannel::Info,
                 "[PanelManager] [P]: X"},
        LineCase{"debug_prefix", "PanelManager", D, true, [](auto& l) { l.Debug("X", "P"); }, LogChannel::Warning,
                 "[DEBUG] [PanelManager] [P]: X"},
        LineCase{"no_name", "", D, true, [](auto& l) { l.Info("X"); }, LogChannel::Info, ": X"},
        LineCase{"no_name_prefix", "", D, true, [](auto& l) { l.Warning("X", "P"); }, LogChannel::Warning, "[P]: X"},
        // The threshold: a call writes at or above it.
        LineCase{"below_threshold_debug", "C", W, true, [](auto& l) { l.Debug("X"); }, std::nullopt, ""},
        LineCase{"below_threshold_info", "C", W, true, [](auto& l) { l.Info("X"); }, std::nullopt, ""},
        LineCase{"at_threshold", "C", W, true, [](auto& l) { l.Warning("X"); }, LogChannel::Warning, "[C] : X"},
        LineCase{"above_threshold", "C", W, true, [](auto& l) { l.Error("X"); }, LogChannel::Error, "[C] : X"},
        LineCase{"threshold_none_passes_all", "C", DebugLevels::None, true, [](auto& l) { l.Debug("X"); },
                 LogChannel::Warning, "[DEBUG] [C] : X"},
        LineCase{"threshold_special_blocks_error", "C", DebugLevels::Special, true, [](auto& l) { l.Error("X"); },
                 std::nullopt, ""},
        // The debug switch, off by default, silences every level.
        LineCase{"switch_off_error", "C", D, false, [](auto& l) { l.Error("X"); }, std::nullopt, ""},
        LineCase{"switch_off_show_log", "C", D, false,
                 [](auto& l) { l.ShowLog("X", DebugLevels::Special, ""); }, std::nullopt, ""},
        // The common writer: every level of the table, no threshold test of its own.
        LineCase{"show_log_exception", "C", D, true, [](auto& l) { l.ShowLog("X", DebugLevels::Exception, ""); },
                 LogChannel::Exception, "[C] : X"},
        LineCase{"show_log_special", "C", D, true, [](auto& l) { l.ShowLog("X", DebugLevels::Special, "P"); },
                 LogChannel::Error, "[C] [P]: X"},
        LineCase{"show_log_ignores_threshold", "C", DebugLevels::Special, true,
                 [](auto& l) { l.ShowLog("X", DebugLevels::Info, ""); }, LogChannel::Info, "[C] : X"},
        LineCase{"show_log_none", "C", D, true, [](auto& l) { l.ShowLog("X", DebugLevels::None, ""); }, std::nullopt,
                 ""},
        LineCase{"show_log_unknown_level", "C", D, true,
                 [](auto& l) { l.ShowLog("X", static_cast<DebugLevels>(7), ""); }, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZorLog, ComponentNameIsBracketedWithATrailingBlankAndReplaceable) {
  ZorLog log("CoroutineController", DebugLevels::Warning);
  // The trailing blank belongs to the name, which is why a line without a prefix reads
  // "[PanelManager] : X" and one with a prefix reads "[PanelManager] [P]: X".
  EXPECT_EQ(log.ComponentName(), "[CoroutineController] ");
  EXPECT_EQ(log.DebugLevel, DebugLevels::Warning);
  log.SetComponentName("");
  EXPECT_EQ(log.ComponentName(), "");
  // Brackets and blank are added by the setter as well as by the constructor, so callers pass the
  // bare name.
  log.SetComponentName("PanelManager");
  EXPECT_EQ(log.ComponentName(), "[PanelManager] ");
}

TEST(ZorLog, TheSwitchIsOffByDefaultAndTheWorldResetTurnsItOff) {
  // Reads the shared static, so it also depends on tests that ran earlier in the same process
  // having left the switch off.
  EXPECT_FALSE(ZorLog::IsDebugModeOn);
  ZorLog::IsDebugModeOn = true;
  // Resetting the world restores the switch, so a test that turned it on does not affect the tests
  // after such a reset.
  platform::Scene::ResetAll();
  EXPECT_FALSE(ZorLog::IsDebugModeOn);
}

}  // namespace
