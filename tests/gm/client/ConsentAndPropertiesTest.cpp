// The tracking-consent hook (never prompts on this system) and the local player properties.

#include <gtest/gtest.h>

#include "gm/client/ZorGm.h"
#include "gm/client/ZorGmIDFAController.h"
#include "gm/client/ZorGmPlayerProperties.h"
#include "support/GmTestFixture.h"

namespace {

using namespace ZorbitGM;
using testsupport::GmTest;
using nlohmann::json;

using ConsentTest = GmTest;

// Authorization counts as NotNecessary on this system, so a caller waiting for consent is released
// inside the call itself. The test runs no frame between the call and the check, so a callback put
// off to a later frame would fail here.
TEST_F(ConsentTest, NothingIsEverPromptedAndCallersContinueAtOnce) {
  EXPECT_EQ(ZorGmIDFAController::IDFAAuthorizationStatus, Models::IDFAAuthorizationStatus::NotNecessary);
  bool continued = false;
  ZorGmIDFAController::TryToInitiateAuthorization(true, true, [&] { continued = true; });
  EXPECT_TRUE(continued);
  EXPECT_FALSE(ZorGmIDFAController::IsAuthorizationNeeded());
  EXPECT_TRUE(log.Contains("[ZorGmIDFAController] : Request Authorization is ONLY avaliable in iOS"));
  ZorGmIDFAController::ExecuteCallback();  // already run and cleared

  ZorGmIDFAController::RequestAuthorization(false, false);
  EXPECT_TRUE(ZorGmIDFAController::IDFAAuthorizationRequested());
  // The first request has already written its line, so the log is emptied to make the check below
  // speak for the second request alone.
  log.Clear();
  ZorGmIDFAController::RequestAuthorization(false, false);  // the second does nothing
  EXPECT_FALSE(log.Contains("Request Authorization"));
}

TEST_F(ConsentTest, TriggerUsesTheCustomOverlayOnlyWhenTheRemoteSwitchSaysSo) {
  for (bool customUi : {false, true}) {
    SCOPED_TRACE(customUi);
    // The consent state is static and would carry over from the previous pass. Without the
    // restart, a request made in one pass could show up in the next.
    Restart();
    UseServer(false);
    // With the server switched off, the gate opens on the stored copy, so the switch has to be in
    // the prefs before the host is created.
    platform::Prefs::Instance().SetString("settings", json{{"idfaAuthorizationWithCustomUi", customUi}}.dump());
    CreateHost();
    ASSERT_GT(FramesUntil([] { return ZorGmControllerBase::IsInitialized(); }), 0);
    // Subscribing after the gate has opened keeps whatever happened at the gate out of the list,
    // leaving only the trigger below. Its two arguments must arrive unchanged and in order, as
    // (true, false).
    std::vector<std::pair<bool, bool>> overlay;
    ZorGmIDFAController::IDFACustomUiAuthorizationInitiated.Subscribe(
        [&](bool atStart, bool isInitial) { overlay.emplace_back(atStart, isInitial); });
    ZorGmIDFAController::TriggerRequestAuthorization(true, false);
    if (customUi) {
      EXPECT_EQ(overlay, (std::vector<std::pair<bool, bool>>{{true, false}}));
      // With the custom overlay, the trigger only raises the event. The request does not count as
      // made until RequestAuthorization is called.
      EXPECT_FALSE(ZorGmIDFAController::IDFAAuthorizationRequested());
    } else {
      EXPECT_TRUE(overlay.empty());
      EXPECT_TRUE(ZorGmIDFAController::IDFAAuthorizationRequested());
    }
  }
}

TEST(PlayerPropertiesTest, TypedSetAndGetOverTheCurrentProperties) {
  ZorbitLog::ZorLog::IsDebugModeOn = true;
  platform::LogCapture log;
  ZorGmPlayerProperties props;
  // The first list gives the known properties without values, the second the current values.
  // "nick" is in both and is merged by key, hence five entries and not six.
  props.CopyFrom({{1, "level", std::nullopt, "int"}, {2, "vip", std::nullopt, "boolean"}, {4, "nick", std::nullopt, "string"},
                  {5, "blob", std::nullopt, "json"}, {6, "odd", std::nullopt, "date"}},
                 {{4, "nick", "ant", "string"}});
  EXPECT_EQ(props.Current().size(), 5u);
  std::string text;
  EXPECT_TRUE(props.TryGetPlayerProperty("nick", text));
  EXPECT_EQ(text, "ant");

  struct Set {
    const char* key;
    json value;
    bool ok;
    const char* error;
  };
  // The rows run in order on one object, and a refused row must leave the earlier value alone:
  // "level" is still 7 after 3000000000, which is above the int32 limit of 2147483647, and after
  // the text "7". A null is refused as a type before the declared type is considered.
  const Set sets[] = {
      {"level", 7, true, ""},
      {"level", 3000000000LL, false, "Property is not a valid integer."},
      {"level", "7", false, "Property is not a valid integer."},
      {"vip", true, true, ""},
      {"vip", 1, false, "Property is not a valid boolean."},
      {"nick", "queen", true, ""},
      {"nick", 5, false, "Property is not a valid string."},
      {"blob", R"({"a":1})", true, ""},
      {"odd", "x", false, "Property is not a valid type."},
      {"level", nullptr, false, "Property is not a valid type."},
      {"missing", 1, false, "User property with key missing does not exist in CurrentPlayerProperties."},
  };
  for (const Set& s : sets) {
    SCOPED_TRACE(std::string(s.key) + " = " + s.value.dump());
    log.Clear();
    EXPECT_EQ(props.TrySetPlayerProperty(s.key, s.value), s.ok);
    if (!s.ok) {
      EXPECT_TRUE(log.Contains(std::string("[ZorGmPlayerProperties] : ") + s.error));
    }
  }
  int32_t level = 0;
  bool vip = false;
  json blob;
  EXPECT_TRUE(props.TryGetPlayerProperty("level", level));
  EXPECT_EQ(level, 7);
  EXPECT_TRUE(props.TryGetPlayerProperty("vip", vip));
  EXPECT_TRUE(vip);
  EXPECT_TRUE(props.TryGetPlayerProperty("blob", blob));
  // The value was set as JSON text but is read back as a parsed object.
  EXPECT_EQ(blob, (json{{"a", 1}}));
  EXPECT_FALSE(props.TryGetPlayerProperty("nick", level));  // "queen" is no number
  EXPECT_FALSE(props.TryGetPlayerProperty("missing", text));
  // The failed read empties the output, which still held "ant" from the first read.
  EXPECT_TRUE(text.empty());
  ZorbitLog::ZorLog::IsDebugModeOn = false;
}

}  // namespace
