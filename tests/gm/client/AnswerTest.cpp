// Reading server answers and session values: the common answer rule, the game settings and
// their merge, store ids, and the session configuration's dates and version.

#include <gtest/gtest.h>

#include "framework/log/ZorLog.h"
#include "gm/client/ZorGm.h"
#include "gm/client/ZorGmHelper.h"
#include "gm/client/ZorGmGameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "support/CommaLocale.h"

namespace {

using namespace ZorbitGM;
using nlohmann::json;

// Turns debug mode on for the length of a test and captures what is logged. The flag is static, so
// TearDown has to switch it off again for the tests that follow.
class DebugLog : public ::testing::Test {
 protected:
  void SetUp() override { ZorbitLog::ZorLog::IsDebugModeOn = true; }
  void TearDown() override { ZorbitLog::ZorLog::IsDebugModeOn = false; }
  platform::LogCapture log;
};

using ServerResultTest = DebugLog;

TEST_F(ServerResultTest, ReturnCodeZeroInAnyTextFormIsSuccess) {
  struct Case {
    const char* body;
    bool ok;
    const char* line;  // the error or warning written, "" for none
  };
  // The code is read as a number from its text form, so padding and 0.0 still mean zero. Anything
  // that is not a number counts as -1. The raw value is added to the line only if the key is
  // present: "abc" is shown, while an answer without the key gives just the code.
  const Case cases[] = {
      {R"({"ServerReturnCode":0,"x":1})", true, ""},
      {R"({"ServerReturnCode":"0"})", true, ""},
      {R"({"ServerReturnCode":" 0 "})", true, ""},
      {R"({"ServerReturnCode":0.0})", true, ""},
      {R"({"ServerReturnCode":3})", false, R"(Server Error! ServerReturnCode: 3 result["ServerReturnCode"] = 3)"},
      {R"({"ServerReturnCode":"abc"})", false,
       R"(Server Error! ServerReturnCode: -1 result["ServerReturnCode"] = abc)"},
      {R"({"ServerReturnCode":true})", false, R"(Server Error! ServerReturnCode: -1 result["ServerReturnCode"] = True)"},
      {R"({"playerId":5})", false, "Server Error! ServerReturnCode: -1"},
      {R"([0])", false, "Server Error! ServerReturnCode: -1"},
      {"<html>", false, "Response CAN NOT be parsed: <html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // The capture is shared by all cases, so lines from the previous one have to go before
    // counting.
    log.Clear();
    json answer;
    EXPECT_EQ(ZorGmHelper::GetServerResult(c.body, answer), c.ok);
    if (c.ok) {
      EXPECT_TRUE(answer.is_object());
      EXPECT_EQ(log.Lines().size(), 0u);
    } else {
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.Lines()[0].text, std::string("[ZorGmHelper] : ") + c.line);
    }
  }
}

TEST(GameSettingsTest, ReadsTheAnswerObjectAndMergesByItsRules) {
  std::string why;
  // Covers the lenient side of reading: a version given as text, a store id given as a number, 1
  // for a true switch, an unknown key that is ignored and a null that does not fail the read.
  auto answer = ZorGmGameSettings::FromJsonText(
      R"({"adjustGiftEvent":"g1","minClientVersion":"1.5","appStoreId":123456,"trackProgress":1,
          "liveTuneEnabled":true,"unknown":{"a":1},"pushEnabled":null})",
      &why);
  ASSERT_TRUE(answer) << why;
  EXPECT_EQ(answer->AdjustGiftEventToken(), "g1");
  EXPECT_FLOAT_EQ(answer->MinClientVersion(), 1.5f);
  EXPECT_EQ(answer->AppStoreId(), "123456");
  EXPECT_TRUE(answer->TrackProgress());

  // Starts with values that differ from the answer, so that after the merge each field shows
  // whether it was kept or taken.
  ZorGmGameSettings session("com.example.ants", /*legacyMarketing=*/true, /*subscription=*/true, /*persistent=*/true);
  session.adjustFirstOpenEvent = "keep";
  session.minClientVersion = 1.1f;
  session.pushEnabled = true;
  session.CopyFrom(*answer);
  EXPECT_EQ(session.AdjustFirstOpenEventToken(), "keep");  // absent from the answer
  EXPECT_EQ(session.AdjustGiftEventToken(), "g1");
  EXPECT_EQ(session.AppStoreId(), "123456");
  EXPECT_FLOAT_EQ(session.MinClientVersion(), 1.5f);
  EXPECT_TRUE(session.LiveTuneEnabled());
  EXPECT_FALSE(session.PushEnabled());             // switches are always taken
  EXPECT_FALSE(session.LegacyMarketingEnabled());  // also when missing from the answer
  EXPECT_TRUE(session.PersistentProgressEnabled);  // never taken

  ZorGmGameSettings zero;
  zero.appStoreId = "";
  session.CopyFrom(zero);
  EXPECT_EQ(session.AppStoreId(), "123456");  // an empty id is not taken
  EXPECT_FLOAT_EQ(session.MinClientVersion(), 1.5f);  // nor a zero version

  // A switch takes 1 but not 2 or text, a version must be numeric, an id must not be an array, and
  // the whole text must be a JSON object. Each failure also leaves a reason in why.
  for (const char* bad : {R"({"trackProgress":"yes"})", R"({"minClientVersion":"new"})", R"({"appStoreId":[1]})",
                          R"({"trackProgress":2})", R"([1])", "{"}) {
    EXPECT_FALSE(ZorGmGameSettings::FromJsonText(bad, &why)) << bad;
    EXPECT_FALSE(why.empty());
  }
}

TEST(StoreIdTest, OnlyLettersDigitsDotUnderscoreAndDash) {
  for (const char* ok : {"com.zorbit.antcolony", "A_b-9", "123456"}) EXPECT_TRUE(ZorGm::IsValidStoreId(ok)) << ok;
  // An empty id is refused too, as are characters that would act as separators in a URL and
  // letters outside ASCII.
  for (const char* bad : {"", "com.x&y=1", "a b", "a/b", "id?x", "é"}) EXPECT_FALSE(ZorGm::IsValidStoreId(bad)) << bad;
}

TEST(ConfigTest, LongDatesAndVersionNumbersIgnoreTheLocale) {
  // Keeps a locale with a decimal comma in force for the whole test. Number parsing that followed
  // it would stop at the dot and read 1.4 as 1.
  testsupport::CommaLocale comma;
  const int64_t day = 86'400'000;
  const int64_t jan1 = 1767225600000;  // 2026-01-01T00:00:00Z
  EXPECT_EQ(ZorGmConfig::FormatLongDate(jan1 + 13 * 3600 * 1000), "01 January 2026");
  // 58 days after 1 January: 31 take it to 1 February and the other 27 to the 28th.
  EXPECT_EQ(ZorGmConfig::FormatLongDate(jan1 + 58 * day), "28 February 2026");
  struct Parse {
    const char* text;
    std::optional<int64_t> ms;
  };
  // The leading zero, the case of the month and outer spaces do not matter, and short month names
  // and ISO timestamps are accepted too. The day must exist in that year: 2026 is no leap year, so
  // 29 February is refused.
  const Parse parses[] = {
      {"01 January 2026", jan1},  {"1 january 2026", jan1},        {" 28 Feb 2026 ", jan1 + 58 * day},
      {"2026-01-01T00:00:00Z", jan1}, {"29 February 2026", std::nullopt}, {"31 April 2026", std::nullopt},
      {"01/01/2026", std::nullopt}, {"", std::nullopt},                {"01 Smarch 2026", std::nullopt},
  };
  for (const Parse& p : parses) EXPECT_EQ(ZorGmConfig::ParseLongDate(p.text), p.ms) << p.text;

  EXPECT_FLOAT_EQ(ZorGmConfig::VersionNumber("1.4"), 1.4f);
  // Only the first two parts count; the patch number is dropped.
  EXPECT_FLOAT_EQ(ZorGmConfig::VersionNumber("1.4.2"), 1.4f);
  EXPECT_FLOAT_EQ(ZorGmConfig::VersionNumber("2"), 2.0f);
  EXPECT_FLOAT_EQ(ZorGmConfig::VersionNumber("beta"), 0.0f);
}

TEST(ConfigTest, FirstSessionStoresItsDateAndUserAgeCountsWholeDays) {
  // With empty preferences the next configuration takes itself for the first session. The clock is
  // set before it is built, because the constructor stores the launch date.
  platform::Prefs::Reset();
  platform::Clock::Set(1767225600000 + 20 * 3600 * 1000);  // 2026-01-01 20:00 UTC
  ZorGmConfig first(5, "k");
  EXPECT_TRUE(first.IsFirstSession);
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(platform::Prefs::Instance().GetInt("gmIsFirstTime", -1), 0);
  EXPECT_EQ(platform::Prefs::Instance().GetString("gmInitialLaunchTime"), "01 January 2026");
  EXPECT_EQ(first.UserAge(), 0);
  EXPECT_FALSE(first.DeviceId.empty());
  EXPECT_EQ(platform::Prefs::Instance().GetString("gmDeviceId"), first.DeviceId);

  platform::Clock::Set(1767225600000 + 2 * 86'400'000 + 3600 * 1000);  // 2026-01-03 01:00 UTC
  // Built on the same preferences, so it finds the marker and the device id left by the first one.
  ZorGmConfig later(5, "k");
  EXPECT_FALSE(later.IsFirstSession);
  EXPECT_EQ(later.DeviceId, first.DeviceId);
  // Only 29 hours have passed since the launch at 20:00, but the stored date has no time of day.
  // Counting from midnight on 1 January gives 49 hours, so two whole days.
  EXPECT_EQ(later.UserAge(), 2);

  // The age is worked out from the preference at each call, so the existing object sees the new
  // text.
  platform::Prefs::Instance().SetString("gmInitialLaunchTime", "garbage");
  EXPECT_EQ(later.UserAge(), 0);  // unreadable dates read as now
  EXPECT_EQ(later.GetNonEmptyRefSource(), "Organic");
  platform::Clock::Reset();
  platform::Prefs::Reset();
}

}  // namespace
