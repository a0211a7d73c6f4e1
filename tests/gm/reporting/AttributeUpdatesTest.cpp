// Player attribute updates against the local GM server: what each endpoint accepts, which ones
// retry, the stored attribution values, and the push token kept out of logs and storage.

#include <gtest/gtest.h>

#include "gm/client/ZorGm.h"
#include "gm/reporting/ZorGmReporting.h"
#include "platform/prefs/Prefs.h"
#include "support/GmTestFixture.h"

namespace {

using namespace ZorbitGM;
using nlohmann::json;
using testsupport::GmTest;
using testsupport::InitializeAnswer;
using testsupport::ScriptedAnswer;

// Trigger and Accepted both switch over this type and kEndpoints lists it, so a new kind needs an
// entry in all three places.
enum class Kind { Attribution, AdvertiserId, PushToken, AbTest };

struct Endpoint {
  Kind kind;
  const char* path;
  bool needsCodeZero;  // else any HTTP 200 is accepted
  bool retries;
};

// The flags are the expected rules of each endpoint, and the test below derives its expectations
// from them. The A-B test is the one update that is not sent again after a failure.
const Endpoint kEndpoints[] = {
    {Kind::Attribution, "/tracker/updatePlayerAppsFlyerAttributes", true, true},
    {Kind::AdvertiserId, "/tracker/updatePlayerAdvertiserId", false, true},
    {Kind::PushToken, "/tracker/updatePlayerPushAttributes", true, true},
    {Kind::AbTest, "/tracker/updatePlayerAbTestAttributes", false, false},
};

// Status and code are recorded as separate facts about the answer. Whether it counts as accepted
// depends on the endpoint too, so the test combines them.
struct Answer {
  const char* name;
  ScriptedAnswer answer;
  bool http200;
  bool codeZero;
};

// Status500 carries code 0 to show that a good code does not make up for a bad status. NotJson
// comes with status 200, so the endpoints that ignore the code accept it even though it has no
// readable content.
const Answer kAnswers[] = {
    {"Ok", ScriptedAnswer::Code(0), true, true},
    {"Status500", ScriptedAnswer::Json({{"ServerReturnCode", 0}}, 500), false, true},
    {"CodeOne", ScriptedAnswer::Code(1), true, false},
    {"MinusOne", ScriptedAnswer::Code(-1), true, false},
    {"MinusOneText", ScriptedAnswer::Json({{"ServerReturnCode", "-1"}}), true, false},
    {"NotJson", ScriptedAnswer::Text("not json"), true, false},
    {"TimeOut", ScriptedAnswer::Delayed(2), false, false},
};

class AttributeTest : public GmTest {
 protected:
  void StartOnline() {
    CreateHost();
    Frames(5);
    ASSERT_TRUE(ZorGm::IsInitialized());
  }
  // Starts the update of `kind`; the A-B test's answer goes to abResult.
  void Trigger(Kind kind) {
    auto config = ZorGm::Config();
    switch (kind) {
      case Kind::Attribution:
        // The config gets its value before the update is started, here and for the advertising id.
        // The push token and the A-B values are passed as arguments instead.
        config->SetConversionData(R"({"af_status":"Non-organic"})");
        ZorGm::Reporting().UpdatePlayerAttribution();
        break;
      case Kind::AdvertiserId:
        config->SetAdvertisingId("ad-id-1");
        ZorGm::Reporting().UpdatePlayerAdvertisingId(true);
        break;
      case Kind::PushToken: ZorGm::Reporting().UpdatePushToken("push-token-9", "second"); break;
      case Kind::AbTest:
        ZorGm::Reporting().UpdateAbTestAttributes(3, 2, [this](bool ok) { abResults.push_back(ok); });
        break;
    }
  }
  bool Accepted(Kind kind) const {
    auto config = ZorGm::Config();
    switch (kind) {
      case Kind::Attribution: return config->IsAttributionUpdated();
      case Kind::AdvertiserId: return config->IsAdvertisingIdUpdated();
      case Kind::PushToken: return config->IsPushTokenSent();
      // The A-B test has no flag in the config, so its outcome is the last value the callback
      // delivered. No callback yet reads as not accepted.
      case Kind::AbTest: return !abResults.empty() && abResults.back();
    }
    // Reached only for a value outside the enumerators. It gives every path a return value.
    return false;
  }
  std::vector<bool> abResults;
};

TEST_F(AttributeTest, EachEndpointAcceptsItsAnswersAndRetriesTheRest) {
  for (const Endpoint& endpoint : kEndpoints) {
    for (const Answer& answer : kAnswers) {
      SCOPED_TRACE(std::string(endpoint.path) + " " + answer.name);
      // Each of the 28 combinations starts afresh. The request log and abResults are cleared too,
      // because the checks below use absolute counts and the last callback.
      Restart();
      server.ClearRequests();
      abResults.clear();
      StartOnline();
      // Just one answer is scripted, so the second request gets the server's default answer. That
      // is why a retry is expected to end accepted.
      server.Script(endpoint.path, answer.answer);
      Trigger(endpoint.kind);
      Seconds(1);
      // With CodeOne, the advertiser id is accepted because status 200 is enough, so one request
      // is expected. Attribution needs code 0, is not accepted and expects two. The A-B test with
      // Status500 is not accepted either, but still expects one.
      const bool accepted = answer.http200 && (!endpoint.needsCodeZero || answer.codeZero);
      ASSERT_EQ(server.Count(endpoint.path), 1u);
      EXPECT_EQ(Accepted(endpoint.kind), accepted);
      // Long enough for a retry to be sent and answered. An accepted update must stay at one
      // request over the same time.
      Seconds(10);
      const bool retried = !accepted && endpoint.retries;
      EXPECT_EQ(server.Count(endpoint.path), retried ? 2u : 1u);
      if (retried) EXPECT_TRUE(Accepted(endpoint.kind)) << "the retry is answered 0";
      if (endpoint.kind == Kind::AbTest) EXPECT_EQ(abResults.size(), 1u) << "the callback once";
    }
  }
}

TEST_F(AttributeTest, FormsCarryThePlayerIdFirstAndThePushTokenIsNeitherLoggedNorStored) {
  StartOnline();
  for (Kind kind : {Kind::Attribution, Kind::AdvertiserId, Kind::PushToken, Kind::AbTest}) Trigger(kind);
  Frames(5);
  for (const Endpoint& endpoint : kEndpoints) {
    ASSERT_EQ(server.Count(endpoint.path), 1u) << endpoint.path;
    const auto fields = server.Requests(endpoint.path)[0].fields->Fields();
    ASSERT_GE(fields.size(), 5u);
    // Three other fields come before it, so index 3 is the first one after them. The size check
    // above guarantees at least one field of the endpoint's own behind it.
    EXPECT_EQ(fields[3], (std::pair<std::string, std::string>("playerId", "1001"))) << endpoint.path;
  }
  // Of the arguments 3 and 2 passed by Trigger, the second one is the group, sent as text at index
  // 5.
  EXPECT_EQ(server.Requests("/tracker/updatePlayerAbTestAttributes")[0].fields->Fields()[5],
            (std::pair<std::string, std::string>("abTestGroup", "2")));
  EXPECT_EQ(server.Requests("/tracker/updatePlayerPushAttributes")[0].Field("pushToken"), "push-token-9");
  // The form must carry the token, so this proves that logging leaves it out rather than that
  // nothing was sent.
  EXPECT_EQ(LogCount("push-token-9"), 0u);
  EXPECT_EQ(platform::Prefs::Instance().GetString("gmPushToken"), "");
}

TEST_F(AttributeTest, AttributionAnswerStoresOnlyTheValuesItCarries) {
  StartOnline();
  // The answer below has no campaign. A handler that wrote missing fields as empty would erase
  // this value.
  ZorGm::Config()->SetRefCampaign("earlier");
  server.Script("/tracker/updatePlayerAppsFlyerAttributes",
                ScriptedAnswer::Json({{"ServerReturnCode", 0}, {"refSource", "social"}}));
  Trigger(Kind::Attribution);
  Frames(5);
  EXPECT_EQ(ZorGm::Config()->RefSource(), "social");
  EXPECT_EQ(ZorGm::Config()->RefCampaign(), "earlier");
  EXPECT_EQ(ZorGm::Config()->GetNonEmptyRefSource(), "social");
}

TEST_F(AttributeTest, LimitedTrackingSendsNothingAndBeforeTheHandshakeTheAbTestGetsNoAnswer) {
  UseServer(false);
  CreateHost();
  Frames(5);
  ZorGm::Reporting().UpdateAbTestAttributes(1, 1, [this](bool ok) { abResults.push_back(ok); });
  ZorGm::Config()->SetAdvertisingId("00000000-0000-0000-0000-000000000000");
  ZorGm::Reporting().UpdatePlayerAdvertisingId(true);
  Seconds(1);
  // The callback is not called at all, not even with false, so a caller cannot rely on it before
  // the handshake.
  EXPECT_TRUE(abResults.empty());
  EXPECT_EQ(LogCount("Zorbit GM is NOT initialized yet!"), 1u) << "only the A-B test's warning";
}

}  // namespace
