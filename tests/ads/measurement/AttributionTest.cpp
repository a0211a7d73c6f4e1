// The attribution controller on the SDK stand-in: its start calls, the conversion data handed to
// the GM client, the first-session event after the start-up gate, and the ad events it sends.

#include <gtest/gtest.h>

#include "gm/client/ZorGmConfig.h"
#include "support/MeasureFixture.h"

namespace {

using testsupport::InitializeAnswer;
using testsupport::ScriptedAnswer;

// Runs the attribution controller and reads the result from the SDK journal, the log, the
// preferences and the server's requests. Each test puts its settings, stored values and server
// answers in place before the host and the controller are created, then lets frames or seconds
// pass. Conversion data has its own parameterised fixture, because one test body runs over a table
// of payloads. The last test runs two sessions in a row on the same preferences.
class AttributionTest : public testsupport::MeasureTest {};

TEST_F(AttributionTest, StartsTheSdkInOrderWithoutShowingTheKey) {
  const std::string key = "AbCdEfGhIjKlMnOpQrSt12";
  platform::HostSettings s = platform::HostSettings::Current();
  s.attributionDevKey = key;
  // Changing the copy has no effect by itself: it has to be installed, and before the controller
  // is created.
  platform::HostSettings::Install(s);
  CreateHost();
  CreateAttribution();
  Frames(2);
  // The whole list of names is compared, so an extra call fails as surely as a missing or
  // misplaced one. The customer user id, for example, must be set before initSdk and startSdk.
  EXPECT_EQ(Attribution::Journal().Names(),
            (std::vector<std::string>{"setIsDebug", "adRevenueStart", "setCustomerUserId", "initSdk",
                                      "setCollectAndroidId", "startSdk"}));
  EXPECT_EQ(Attribution::Journal().Of("initSdk")[0].arguments[1], platform::Device::ApplicationId());
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
}

// Without an application identifier neither the SDK's start nor its tracking start is called.
TEST_F(AttributionTest, AnEmptyApplicationIdentifierStartsNothing) {
  // The identifier comes from a replaceable function, which is swapped before the controller is
  // created so that the start meets the empty text.
  AppsFlyer::ApplicationIdentifier = [] { return std::string(); };
  CreateHost();
  CreateAttribution();
  Seconds(1.5);
  EXPECT_EQ(Attribution::Journal().Of("initSdk").size(), 0u);
  EXPECT_EQ(Attribution::Journal().Of("startSdk").size(), 0u);
  // A single message in one and a half seconds shows that the start is not tried again and again
  // with the same complaint.
  EXPECT_EQ(LogCount("cannot start without it"), 1u);
}

struct ConversionCase {
  const char* name;
  std::string data;
  bool attributionUpdated;   // "gmIsAttributionUpdated" before
  std::string stored;        // "gmConversionData" after ("" = none); "{ID}" = the SDK's device id
  std::string status;
  // Any status other than "Organic" counts as a deep-link session, a missing one included: "no
  // af_status" and "not JSON" both expect true here with statusPresent false.
  bool deeplinkSession, statusPresent;
  size_t posts;              // "/tracker/updatePlayerAppsFlyerAttributes" requests
};

class ConversionDataTest : public testsupport::MeasureTest, public testing::WithParamInterface<ConversionCase> {};

// The payload reaches the controller through the host settings. What is stored, the status it
// exposes, the completion event and the post to the server are then checked together, as one
// payload drives them all.
TEST_P(ConversionDataTest, IsCleanedStoredAtAFirstLaunchAndPostedOnce) {
  const ConversionCase& c = GetParam();
  UseServer(true);
  server.Script("/tracker/initialize", ScriptedAnswer::Json(InitializeAnswer(7)));
  server.SetDefault("/tracker/updatePlayerAppsFlyerAttributes", ScriptedAnswer::Json({{"ServerReturnCode", 0}}));
  // With this flag already set, a first launch still stores its data but posts nothing.
  if (c.attributionUpdated) platform::Prefs::Instance().SetInt("gmIsAttributionUpdated", 1);
  // The case is picked by its name, so renaming it in the table also means changing it here. The
  // std::string makes this a comparison of text and not of pointers.
  if (c.name == std::string("later launch, stored earlier"))
    platform::Prefs::Instance().SetString("gmConversionData", R"({"af_status":"Organic","appsFlyerId":"kept"})");
  platform::HostSettings settings = platform::HostSettings::Current();
  settings.document["attribution"] = {{"conversionData", c.data}};
  platform::HostSettings::Install(settings);
  Attribution::SetSdkDeviceId("sdk-id-1");
  CreateHost();
  AppsFlyer* controller = CreateAttribution();
  std::vector<bool> completed;
  // The subscription is made after creation, so the check must complete later, during the seconds
  // that follow. The one-element vector expected below also shows that the event is raised exactly
  // once.
  controller->DeeplinkCheckCompleted.Subscribe([&completed](bool present) { completed.push_back(present); });
  Seconds(3.0);

  std::string stored = c.stored;
  // The placeholder "{ID}" is four characters long, hence the 4. Only the first one is replaced,
  // and no case has more than one.
  if (auto at = stored.find("{ID}"); at != std::string::npos) stored.replace(at, 4, "sdk-id-1");
  EXPECT_EQ(platform::Prefs::Instance().GetString("gmConversionData"), stored);
  EXPECT_EQ(controller->AfStatus(), c.status);
  EXPECT_EQ(controller->IsDeeplinkSession(), c.deeplinkSession);
  EXPECT_EQ(completed, std::vector<bool>{c.statusPresent});
  EXPECT_EQ(server.Count("/tracker/updatePlayerAppsFlyerAttributes"), c.posts);
  // The count is tested again because the EXPECT above does not stop the test, and Requests()[0]
  // needs a request to exist.
  if (c.posts == 1 && server.Count("/tracker/updatePlayerAppsFlyerAttributes") == 1)
    EXPECT_EQ(server.Requests("/tracker/updatePlayerAppsFlyerAttributes")[0].Field("conversionData"), stored);
}

// Cleaning drops "af_message", "is_first_launch" and "install_time" and keeps other keys such as
// "media". The device id is added last, unless the data already has an "appsFlyerId", as with
// "own". A first launch may be marked by true or the text "true". A later launch stores nothing
// new, but posts data that an earlier one left behind.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionDataTest,
    testing::Values(
        ConversionCase{"first launch",
                       R"({"af_status":"Organic","af_message":"organic install","is_first_launch":true,"install_time":"x","media":"m"})",
                       false, R"({"af_status":"Organic","media":"m","appsFlyerId":"{ID}"})", "Organic", false, true, 1},
        ConversionCase{"first launch as text", R"({"is_first_launch":"true","af_status":"Non-organic"})", false,
                       R"({"af_status":"Non-organic","appsFlyerId":"{ID}"})", "Non-organic", true, true, 1},
        ConversionCase{"later launch", R"({"af_status":"Organic","is_first_launch":false})", false, "", "Organic", false,
                       true, 0},
        ConversionCase{"later launch, stored earlier", R"({"af_status":"Organic","is_first_launch":"false"})", false,
                       R"({"af_status":"Organic","appsFlyerId":"kept"})", "Organic", false, true, 1},
        ConversionCase{"no af_status", R"({"is_first_launch":true})", false, R"({"appsFlyerId":"{ID}"})", "", true,
                       false, 1},
        ConversionCase{"appsFlyerId present", R"({"appsFlyerId":"own","af_status":"Organic","is_first_launch":true})",
                       false, R"({"appsFlyerId":"own","af_status":"Organic"})", "Organic", false, true, 1},
        ConversionCase{"already updated", R"({"af_status":"Organic","is_first_launch":true})", true,
                       R"({"af_status":"Organic","appsFlyerId":"{ID}"})", "Organic", false, true, 0},
        ConversionCase{"not JSON", "organic?", false, "", "", true, false, 0}),
    [](const testing::TestParamInfo<ConversionCase>& info) {
      std::string n = info.param.name;
      // googletest accepts only letters, digits and underscores in these names, so "later launch,
      // stored earlier" becomes "later_launch__stored_earlier". The cast is needed because isalnum
      // is undefined for negative char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// "FirstSession" waits for the start-up gate, which opens offline too; a later session sends none.
TEST_F(AttributionTest, FirstSessionAfterTheGateOnlyInTheFirstSession) {
  UseServer(false);
  // The order matters: ResetWorld keeps the preferences, so the first pass is what makes the
  // second one a later session.
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "first session" : "later session");
    ResetWorld();
    ZorbitLog::ZorLog::IsDebugModeOn = true;
    CreateHost();
    CreateAttribution();
    // This is too short for the gate to open, so an event seen now would have been sent without
    // waiting for it.
    Seconds(0.02);
    EXPECT_TRUE(AttributionEvents().empty()) << "not before the gate";
    Seconds(15);
    EXPECT_EQ(AttributionEvents(), first ? std::vector<std::string>{R"(FirstSession {"Source":"Organic"})"}
                                         : std::vector<std::string>{});
  }
}

}  // namespace
