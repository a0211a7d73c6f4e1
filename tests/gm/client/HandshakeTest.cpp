// The start-up handshake against the local GM server: the form, the answer, every kind of
// failure and its retry, offline play and the secret key's absence from the log.

#include <gtest/gtest.h>

#include "framework/connectivity/InternetConnectionController.h"
#include "gm/client/ZorGm.h"
#include "gm/remote_settings/ZorGmRemoteSettings.h"
#include "platform/core/Time.h"
#include "support/GmTestFixture.h"

namespace {

using namespace ZorbitGM;
using testsupport::GmTest;
using testsupport::InitializeAnswer;
using testsupport::ScriptedAnswer;
using nlohmann::json;

const char* kInitialize = "/tracker/initialize";

// Records each status change and the unscaled time of each failure. The subscription is made in
// SetUp, before a test creates its host, so the first change is caught too. Failures are timed in
// unscaled time because the retry delay is measured in real time.
class HandshakeTest : public GmTest {
 protected:
  void SetUp() override {
    GmTest::SetUp();
    ZorGm::StatusChanged.Subscribe([this](InitializationStatus s) {
      statuses.push_back(s);
      if (s == InitializationStatus::Failed) failedAt.push_back(platform::Time::unscaledTime());
    });
  }

  std::vector<InitializationStatus> statuses;
  std::vector<double> failedAt;
};

TEST_F(HandshakeTest, SuccessSendsTheFormInOrderAndAppliesTheAnswer) {
  json answer = InitializeAnswer(4242,
                                 {{"minClientVersion", 1.2}, {"trackProgress", true}, {"appStoreId", "com.example.ants"}},
                                 json{{"soundEnabled", true}});
  answer["abTestId"] = 4;
  // The group is sent as text but must arrive in the config as the number 2.
  answer["abTestGroup"] = "2";
  answer["serverTime"] = 1767225600000;
  answer["countryCode"] = "DE";
  server.Script(kInitialize, ScriptedAnswer::Json(answer));
  // Captured inside the event to pin the order: listeners run while the status is still
  // Initializing, and it moves to Initialized afterwards. Code that reads the status from such a
  // listener must expect the earlier value.
  InitializationStatus statusDuringRaise = InitializationStatus::NotStarted;
  std::string country;
  ZorGm::Initialized.Subscribe([&](const json& parameters, const ZorGmGameSettings&) {
    statusDuringRaise = ZorGm::Status();
    country = parameters.value("countryCode", "");
  });

  CreateHost();
  ASSERT_GT(FramesUntil([] { return ZorGm::IsInitialized(); }), 0);

  auto requests = server.Requests(kInitialize);
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_TRUE(requests[0].fields);
  std::vector<std::string> names;
  for (const auto& [name, value] : *requests[0].fields) names.push_back(name);
  // The comparison covers order as well as names, so adding, dropping or moving a form field fails
  // here.
  EXPECT_EQ(names, (std::vector<std::string>{"clientApiVersion", "secretKey", "gameId", "platform", "environment",
                                             "deviceId", "userAge", "lang", "deviceModel", "deviceOs",
                                             "clientVersion", "locale"}));
  const auto& r = requests[0];
  EXPECT_EQ(r.Field("clientApiVersion"), "1.2");
  EXPECT_EQ(r.Field("secretKey"), kSecret);
  EXPECT_EQ(r.Field("gameId"), "12");
  EXPECT_EQ(r.Field("platform"), "2");  // this build answers Android
  EXPECT_EQ(r.Field("environment"), "3");
  // The device id in the form must be the one kept in the prefs, so that later starts can send the
  // same one.
  EXPECT_EQ(r.Field("deviceId"), platform::Prefs::Instance().GetString("gmDeviceId"));
  EXPECT_FALSE(r.Field("deviceId").empty());
  EXPECT_EQ(r.Field("userAge"), "0");
  // The first attempt has 5 seconds to answer. Retries get 10, as the failure test shows.
  EXPECT_EQ(transport->RequestedTimeouts(), (std::vector<std::optional<double>>{5.0}));

  EXPECT_EQ(ZorGm::PlayerId, 4242);
  EXPECT_EQ(statuses, (std::vector{InitializationStatus::Initializing, InitializationStatus::Initialized}));
  EXPECT_EQ(statusDuringRaise, InitializationStatus::Initializing);
  EXPECT_EQ(country, "DE");
  EXPECT_EQ(ZorGm::Config()->AbTestId, 4);
  EXPECT_EQ(ZorGm::Config()->AbTestGroup, 2);
  EXPECT_TRUE(ZorGm::GameSettings().TrackProgress());
  EXPECT_FLOAT_EQ(ZorGm::GameSettings().MinClientVersion(), 1.2f);
  EXPECT_EQ(ZorGm::GameSettings().AppStoreId(), "com.example.ants");
  EXPECT_EQ(ZorGm::FetchServerTimeStatus(), ServerTimeStatus::Initialized);
  EXPECT_EQ(ZorGm::ServerTime(), 1767225600000);
  // The settings object is stored as compact JSON text. This is the copy that a later start
  // without a successful handshake can open on.
  EXPECT_EQ(platform::Prefs::Instance().GetString("settings"), R"({"soundEnabled":true})");
  EXPECT_EQ(platform::Prefs::Instance().GetInt("gmIsFirstTime", -1), 0);
  EXPECT_FALSE(platform::Prefs::Instance().HasKey("gmAdvertisingIdUpdated"));
}

// Each kind of failed handshake: the warning, status Failed, nothing of the answer applied, the
// gate opens on the stored copy, and 10 seconds of real time later the next attempt (with 10 s
// to answer) succeeds.
struct FailureCase {
  const char* name;
  // A function, because the test builds the answer twice: once to parse its body and once to send
  // it.
  std::function<ScriptedAnswer()> answer;
};

// Takes the answer by value, so the shared kGood stays unchanged and calls can be nested to alter
// two keys. A discarded value removes the key; null could not serve as that mark, since it is
// itself a valid JSON value.
json With(json answer, const char* key, json value) {
  if (value.is_discarded())
    answer.erase(key);
  else
    answer[key] = std::move(value);
  return answer;
}

// Must stand above the table that uses it. Player 77 marks this answer: seeing 77 in the client
// would mean that a faulty answer had been applied.
const json kGood = InitializeAnswer(77, {{"trackProgress", true}});
const json kRemove = json(json::value_t::discarded);

// Apart from the transport and body failures, each row changes one aspect of a good answer, so a
// failure points at a single check. The names become test names and so may hold only letters,
// digits and underscores.
const FailureCase kFailures[] = {
    {"TimeOut", [] { return ScriptedAnswer::Delayed(2.0, ScriptedAnswer::Json(kGood)); }},
    {"ConnectionClosed", [] { return ScriptedAnswer::Closed(); }},
    {"Http500", [] { return ScriptedAnswer::Json(kGood, 500); }},
    {"NotJson", [] { return ScriptedAnswer::Text("<html>busy</html>"); }},
    {"JsonButNoObject", [] { return ScriptedAnswer::Json(json::array({1, 2})); }},
    {"ReturnCode3", [] { return ScriptedAnswer::Json(With(kGood, "ServerReturnCode", 3)); }},
    {"ReturnCodeNotANumber", [] { return ScriptedAnswer::Json(With(kGood, "ServerReturnCode", "ok")); }},
    {"NoReturnCode", [] { return ScriptedAnswer::Json(With(kGood, "ServerReturnCode", kRemove)); }},
    {"NoPlayerId", [] { return ScriptedAnswer::Json(With(kGood, "playerId", kRemove)); }},
    {"PlayerIdZero", [] { return ScriptedAnswer::Json(With(kGood, "playerId", 0)); }},
    {"PlayerIdNegative", [] { return ScriptedAnswer::Json(With(kGood, "playerId", -5)); }},
    {"PlayerIdNotWhole", [] { return ScriptedAnswer::Json(With(kGood, "playerId", 1.5)); }},
    {"PlayerIdText", [] { return ScriptedAnswer::Json(With(kGood, "playerId", "77")); }},
    {"NoGameSettings", [] { return ScriptedAnswer::Json(With(kGood, "gameSettings", kRemove)); }},
    {"GameSettingsNotJson", [] { return ScriptedAnswer::Json(With(kGood, "gameSettings", "{trackProgress")); }},
    {"GameSettingsWrongKind", [] { return ScriptedAnswer::Json(With(kGood, "gameSettings", R"({"trackProgress":"yes"})")); }},
    {"AbTestIdWithoutGroup", [] { return ScriptedAnswer::Json(With(kGood, "abTestId", 3)); }},
    {"AbTestGroupNotANumber",
     [] { return ScriptedAnswer::Json(With(With(kGood, "abTestId", 3), "abTestGroup", "B")); }},
    {"ServerTimeNotANumber", [] { return ScriptedAnswer::Json(With(kGood, "serverTime", "soon")); }},
};

class HandshakeFailureTest : public HandshakeTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HandshakeFailureTest, FailsAppliesNothingAndRetriesAfterTenSeconds) {
  // Everything the answer could set, so a half-applied answer would show.
  json bad = json::parse(GetParam().answer().body, nullptr, false);
  ScriptedAnswer first = GetParam().answer();
  // Bodies that are not JSON objects go out as they are, as there is nothing to add to them.
  if (bad.is_object()) {
    // Rows that bring their own abTestId are left alone. Adding a group to AbTestIdWithoutGroup,
    // for example, would remove the very fault it tests.
    if (!bad.contains("abTestId")) {
      bad["abTestId"] = 9;
      bad["abTestGroup"] = 9;
    }
    // emplace does nothing when the key exists, so ServerTimeNotANumber keeps its "soon" while the
    // other rows gain a valid time.
    bad.emplace("serverTime", 1767225600000);
    bad.emplace("settings", R"({"soundEnabled":true})");
    // Only the body is replaced; the delay and the HTTP status of the case stay in place.
    first.body = bad.dump();
  }
  server.Script(kInitialize, first);
  int raised = 0;
  ZorGm::Initialized.Subscribe([&](const json&, const ZorGmGameSettings&) { ++raised; });

  CreateHost();
  ASSERT_GT(FramesUntil([&] { return !failedAt.empty(); }), 0);
  EXPECT_TRUE(log.Contains("Initialization FAILED!\nresponseCode: "));
  // From here on, each value is compared with its untouched default. A client that applied fields
  // one by one before finding the bad one would leave, say, 9 in AbTestId.
  EXPECT_EQ(ZorGm::PlayerId, 0);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(ZorGm::Config()->AbTestId, 0);
  EXPECT_EQ(ZorGm::Config()->AbTestGroup, 0);
  EXPECT_FALSE(ZorGm::GameSettings().TrackProgress());
  EXPECT_EQ(ZorGm::FetchServerTimeStatus(), ServerTimeStatus::NotStarted);
  EXPECT_FALSE(platform::Prefs::Instance().HasKey("settings"));

  // The gate opens on the stored copy (none here) while the retries go on.
  Frames(3);
  EXPECT_TRUE(ZorGmControllerBase::IsInitialized());

  // The next attempt: not before 10 s of real time, and in the frame right after.
  const double failed = failedAt[0];
  while (platform::Time::unscaledTime() - failed < 9.98) Frames(1);
  EXPECT_EQ(server.Count(kInitialize), 1u);
  ASSERT_GT(FramesUntil([&] { return server.Count(kInitialize) == 2; }, 10), 0);
  // The retry may be late by two frames of 20 ms, so at most 10.04 seconds after the failure, plus
  // a little for floating-point rounding.
  EXPECT_LE(platform::Time::unscaledTime() - failed, 10.0 + 2 * 0.02 + 1e-9);

  ASSERT_GT(FramesUntil([] { return ZorGm::IsInitialized(); }, 5), 0);
  // The scripted answer was used up by the first attempt. The second gets the server's default
  // answer, whose player is 1001 and not 77.
  EXPECT_EQ(ZorGm::PlayerId, 1001);
  EXPECT_EQ(transport->RequestedTimeouts(), (std::vector<std::optional<double>>{5.0, 10.0}));
  // A retry passes through Initializing again and then reports RetryingToSolveConnectionProblems,
  // a status the first attempt never shows.
  EXPECT_EQ(statuses, (std::vector{InitializationStatus::Initializing, InitializationStatus::Failed,
                                   InitializationStatus::Initializing,
                                   InitializationStatus::RetryingToSolveConnectionProblems,
                                   InitializationStatus::Initialized}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, HandshakeFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandshakeTest, WithoutAServerTheGamePlaysOfflineWithoutTraffic) {
  UseServer(false);
  CreateHost();
  Seconds(1);
  EXPECT_TRUE(ZorGmControllerBase::IsInitialized());
  EXPECT_EQ(failedAt.size(), 1u);
  EXPECT_TRUE(log.Contains("No GM server is configured; the game plays offline."));
  log.Clear();

  // Together with the first second this makes 35 seconds, which ends before a fifth attempt would
  // be due at 40.
  Seconds(34);
  EXPECT_EQ(server.Requests().size(), 0u);
  EXPECT_FALSE(ZorGm::IsInitialized());
  // Attempts at 0, 10, 20 and 30 s, each failing at once, and silently: no warning or error.
  EXPECT_EQ(failedAt.size(), 4u);
  EXPECT_EQ(log.Count(platform::LogChannel::Error), 0u);
  EXPECT_EQ(log.Count(platform::LogChannel::Info), 0u);
  // Searching backwards from position 0 can only match at the start, so this demands the debug
  // prefix on every warning line.
  for (const auto& line : log.Texts(platform::LogChannel::Warning))
    EXPECT_EQ(line.rfind("[DEBUG] ", 0), 0u) << line;
}

// A game id of 0 is turned down before any attempt starts, so Initializing never appears. The 25
// seconds would have room for retries at 10 and 20, and the single Failed shows that none happen.
TEST_F(HandshakeTest, GameIdZeroFailsOnceWithoutRetryAndTheGateStillOpens) {
  UseServer(true, /*gameId=*/0);
  CreateHost();
  Seconds(25);
  EXPECT_TRUE(log.Contains("[ZorGm] : Please change default gameId to a valid value!"));
  EXPECT_EQ(statuses, (std::vector{InitializationStatus::Failed}));
  EXPECT_EQ(server.Requests().size(), 0u);
  EXPECT_TRUE(ZorGmControllerBase::IsInitialized());
}

TEST_F(HandshakeTest, WithoutAConnectionNothingIsSentUntilOneReturns) {
  reachability->Set(platform::NetworkReachability::NotReachable);
  CreateHost();
  Seconds(3);
  // Having no connection is a waiting state and not a failure, so no Failed is reported and no
  // retry delay has to pass once the network is back.
  EXPECT_EQ(statuses, (std::vector{InitializationStatus::WaitingToConnectInternet}));
  EXPECT_EQ(server.Requests().size(), 0u);
  EXPECT_TRUE(ZorGmControllerBase::IsInitialized());  // on the stored copy (none)

  reachability->Set(platform::NetworkReachability::ReachableViaCarrierDataNetwork);
  // The connectivity monitor reads the network once a second.
  ASSERT_GT(FramesUntil([] { return ZorGm::IsInitialized(); }, 60), 0);
  EXPECT_EQ(statuses, (std::vector{InitializationStatus::WaitingToConnectInternet, InitializationStatus::Initializing,
                                   InitializationStatus::Initialized}));
  EXPECT_EQ(server.Count(kInitialize), 1u);
}

// The id is appended to the store page address, where "&", "=", "#" or a space would change the
// meaning of the query. A bad id costs only itself: the handshake still succeeds and the built-in
// id is used instead.
TEST_F(HandshakeTest, AServerStoreIdOutsideTheSafeCharactersIsIgnored) {
  server.Script(kInitialize, ScriptedAnswer::Json(InitializeAnswer(5, {{"appStoreId", "x&y=1 #z"}})));
  CreateHost();
  ASSERT_GT(FramesUntil([] { return ZorGm::IsInitialized(); }), 0);
  EXPECT_TRUE(log.Contains("\"appStoreId\" is not a valid store id"));
  EXPECT_EQ(ZorGm::GameSettings().AppStoreId(), COLONY_APP_ID);
  EXPECT_EQ(ZorGm::StorePageUrl(), std::string("https://play.google.com/store/apps/details?id=") + COLONY_APP_ID);
}

// With the debug switch on, a full run through failures whose answers even echo the secret back,
// and a success: no line holds the secret key, in plain or in form-encoded form.
TEST_F(HandshakeTest, TheSecretKeyNeverReachesTheLog) {
  const std::string encoded = platform::PercentEncode(kSecret);
  // The five scripted answers are used up in order, one per attempt, and the sixth attempt gets
  // the default answer and succeeds. Each echoes the secret at a different stage: error status,
  // unparsable body, return code, nested settings. The last simply drops the connection.
  server.Script(kInitialize, ScriptedAnswer::Text(std::string("echo: secretKey=") + encoded + " " + kSecret, 500));
  server.Script(kInitialize, ScriptedAnswer::Text(std::string("not json ") + kSecret));
  server.Script(kInitialize, ScriptedAnswer::Json({{"ServerReturnCode", kSecret}}));
  server.Script(kInitialize, ScriptedAnswer::Json(With(kGood, "gameSettings", std::string("{") + kSecret)));
  server.Script(kInitialize, ScriptedAnswer::Closed());
  CreateHost();
  // Five failures with 10 seconds after each take at least 50 seconds, and 4000 frames of 20 ms
  // give 80.
  ASSERT_GT(FramesUntil([] { return ZorGm::IsInitialized(); }, 4000), 0);
  EXPECT_EQ(server.Count(kInitialize), 6u);
  // Guards the loop below, which would pass without checking anything if the log were empty.
  EXPECT_GT(log.Lines().size(), 20u);
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(encoded), std::string::npos) << line.text;
  }
}

}  // namespace
