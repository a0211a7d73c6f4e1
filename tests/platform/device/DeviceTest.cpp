/*
 * Exercises device facts, haptic calls and URL opening through interfaces that keep their state
 * for the whole process. Screen size, stored preferences, the haptics journal and the opener's
 * program outlive a single test, so the tests that change them put them back or clear them.
 * Expected failures are read from the return value plus an error text or captured log lines. The
 * launch tests start a real child program and learn what it received from a file it leaves behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/device/Device.h"
#include "platform/device/Haptics.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/Screen.h"
#include "platform/prefs/Prefs.h"
#include "support/CommaLocale.h"
#include "support/TempDir.h"

using platform::Device;

namespace {

TEST(DeviceTest, LocaleFromTheEnvironment) {
  struct Case {
    const char *all, *messages, *lang;
    const char *language, *culture;
  };
  // Rows run from the first argument down: with all three set, the first wins and gives ru-RU;
  // with it null, the second gives ja-JP. The culture drops whatever follows the dot and turns the
  // underscore into a hyphen, so "pt_BR.utf8@latin" becomes "pt-BR". An unlisted language such as
  // "xx_YY" keeps its culture but is named Unknown, while C, POSIX, null and text that is no
  // locale name fall back to en-US.
  const Case cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "German", "de-DE"},
      {nullptr, nullptr, "en_GB", "English", "en-GB"},
      {nullptr, nullptr, "pt_BR.utf8@latin", "Portuguese", "pt-BR"},
      {nullptr, nullptr, "fr", "French", "fr"},
      {nullptr, "ja_JP.UTF-8", "de_DE.UTF-8", "Japanese", "ja-JP"},
      {"ru_RU.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8", "Russian", "ru-RU"},
      {"", "", "nb_NO.UTF-8", "Norwegian", "nb-NO"},
      {nullptr, nullptr, "xx_YY", "Unknown", "xx-YY"},
      {nullptr, nullptr, "C", "English", "en-US"},
      {nullptr, nullptr, "C.UTF-8", "English", "en-US"},
      {nullptr, nullptr, "POSIX", "English", "en-US"},
      {nullptr, nullptr, nullptr, "English", "en-US"},
      {nullptr, nullptr, "../../etc", "English", "en-US"},
  };
  for (const Case& c : cases) {
    platform::LocaleFacts facts = Device::LocaleFromEnvironment(c.all, c.messages, c.lang);
    EXPECT_EQ(facts.language, c.language) << (c.lang ? c.lang : "(null)");
    EXPECT_EQ(facts.culture, c.culture) << (c.lang ? c.lang : "(null)");
  }
}

TEST(DeviceTest, TheDesktopBuildReportsTheAndroidAppWithAOneDecimalVersion) {
  // Stays alive to the end of the test, so the version is both produced and parsed while this
  // locale is in force.
  testsupport::CommaLocale comma;
  EXPECT_EQ(Device::Platform(), platform::DevicePlatform::Android);
  EXPECT_EQ(Device::ApplicationId(), "com.zorbit.antcolony");
  auto version = platform::NumberText::ParseFloat(Device::ApplicationVersion());
  // An assert, not an expect, because the next line dereferences the optional.
  ASSERT_TRUE(version.has_value()) << Device::ApplicationVersion();
  EXPECT_GT(*version, 0.0f);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(Device::OperatingSystem().rfind("Linux", 0), 0u) << Device::OperatingSystem();
  EXPECT_FALSE(Device::Model().empty());
}

TEST(DeviceTest, ScreenFactsAreTheWindows) {
  platform::Screen::Reset();
  EXPECT_EQ(Device::ScreenWidth(), 720);
  EXPECT_EQ(Device::ScreenHeight(), 1280);
  // Device must follow a later change of the screen, not keep the values it gave above.
  platform::Screen::SetSize(1080, 1920);
  platform::Screen::SetDpi(420.0f);
  EXPECT_EQ(Device::ScreenWidth(), 1080);
  EXPECT_EQ(Device::ScreenHeight(), 1920);
  EXPECT_FLOAT_EQ(Device::Dpi(), 420.0f);
  platform::Screen::Reset();
}

TEST(DeviceTest, UniqueIdIsARandomUuidMadeOnceAndKept) {
  platform::Prefs::Reset();
  std::string id = Device::UniqueId();
  EXPECT_TRUE(Device::IsUuid(id)) << id;
  // The groups of a UUID have 8, 4, 4, 4 and 12 digits, so index 14 (8+1+4+1) is the first digit
  // of the third group.
  EXPECT_EQ(id[14], '4');  // version 4: random
  // Index 19 opens the fourth group and holds the variant: its top two bits are 10, which leaves
  // 8, 9, a or b.
  EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
  EXPECT_EQ(Device::UniqueId(), id);
  // The id must also be in the preferences, since that stored copy is what later calls depend on.
  EXPECT_EQ(platform::Prefs::Instance().GetString(Device::UniqueIdKey), id);

  platform::Prefs::Reset();
  EXPECT_NE(Device::UniqueId(), id);  // another install, another id

  platform::LogCapture log;
  // A stored value that fails the UUID check is not returned: a new id takes its place and the log
  // says why.
  platform::Prefs::Instance().SetString(Device::UniqueIdKey, "not-a-uuid; DROP TABLE");
  std::string fresh = Device::UniqueId();
  EXPECT_TRUE(Device::IsUuid(fresh));
  EXPECT_TRUE(log.Contains("malformed"));
  platform::Prefs::Reset();
}

TEST(DeviceTest, AdvertisingIdFailsWithAReason) {
  std::string error;
  EXPECT_FALSE(Device::AdvertisingId(error).has_value());
  EXPECT_FALSE(error.empty());
}

TEST(HapticsTest, CallsAreJournaledAndWriteNoLogLine) {
  // Entries from earlier tests would otherwise break the exact comparison below.
  platform::Haptics::ClearJournal();
  platform::LogCapture log;
  platform::Haptics::Vibrate();
  platform::Haptics::PerformHapticFeedback(1);
  using Entry = platform::Haptics::Entry;
  // The journal keeps call order. Vibrate has no argument and is recorded with 0, while feedback
  // carries the number it was given.
  EXPECT_EQ(platform::Haptics::Journal(),
            (std::vector<Entry>{{Entry::Kind::Vibrate, 0}, {Entry::Kind::Feedback, 1}}));
  EXPECT_TRUE(log.Lines().empty());
  platform::Haptics::ClearJournal();
  EXPECT_TRUE(platform::Haptics::Journal().empty());
}

TEST(UrlOpenerTest, OnlyWebUrlsAreOpenable) {
  struct Case {
    const char* url;
    bool any, httpsOnly;
  };
  const Case cases[] = {
      {"https://example.com", true, true},
      {"HTTPS://Example.com/a?b=c#d", true, true},
      {"http://example.com/path", true, false},
      {"https://", false, false},
      {"https:///etc/passwd", false, false},
      {"ftp://example.com", false, false},
      {"file:///etc/passwd", false, false},
      {"javascript:alert(1)", false, false},
      {"-https://example.com", false, false},
      {"https://exa mple.com", false, false},
      {"https://example.com/\n--new-window", false, false},
      {"", false, false},
      {"httpsx://example.com", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::UrlOpener::IsOpenable(c.url), c.any) << c.url;
    EXPECT_EQ(platform::UrlOpener::IsOpenable(c.url, true), c.httpsOnly) << c.url;
  }
}

class UrlOpenerLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script_ = dir_ / "open-url";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is run. The script writes to a .tmp file and renames it, so a reader that sees "opened"
    // sees the whole text; printf '%s' adds no newline that would spoil an exact comparison.
    std::ofstream(script_) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (dir_ / "opened").string() << ".tmp'\n"
                           << "mv '" << (dir_ / "opened").string() << ".tmp' '" << (dir_ / "opened").string() << "'\n";
    std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    platform::UrlOpener::SetProgram(script_.string());
  }
  // The program name is shared by the process and would otherwise still point at this test's
  // script.
  void TearDown() override { platform::UrlOpener::SetProgram("xdg-open"); }

  // The script runs as a separate process, so its result is polled for. After 5 s without a file
  // this returns an empty string, and the caller's comparison fails instead of hanging.
  std::string WaitForOpened() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(dir_ / "opened") && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(dir_ / "opened");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  testing_support::TempDir dir_;
  std::filesystem::path script_;
};

TEST_F(UrlOpenerLaunchTest, TheUrlReachesTheProgramAsOneArgumentAndIsNeverRunByAShell) {
  // Each touch in the URL would create this file if a shell interpreted the text, whether through
  // a semicolon, a pipe, $( ) or backquotes.
  std::string marker = (dir_ / "ran").string();
  // No blanks (a URL has none): ${IFS} would be the blank if a shell ever read this.
  std::string url = "https://example.com/a?b=1;touch${IFS}" + marker + "&c=$(touch${IFS}" + marker + ")`touch${IFS}" +
                    marker + "`|touch${IFS}" + marker;
  ASSERT_TRUE(platform::UrlOpener::Open(url));
  EXPECT_EQ(WaitForOpened(), url);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(UrlOpenerLaunchTest, RefusedUrlsAndMissingProgramsOpenNothing) {
  platform::LogCapture log;
  EXPECT_FALSE(platform::UrlOpener::Open("file:///etc/passwd"));
  EXPECT_FALSE(platform::UrlOpener::Open("http://example.com", true));
  // One warning for each refusal: the file scheme, then http when only https is allowed.
  EXPECT_EQ(log.Count(platform::LogChannel::Warning), 2u);
  platform::UrlOpener::SetProgram((dir_ / "no-such-program").string());
  EXPECT_FALSE(platform::UrlOpener::Open("https://example.com"));
  EXPECT_TRUE(log.Contains("could not be started"));
  // Gives a program started by mistake time to write its file; checking at once could miss it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "opened"));
}

}  // namespace
