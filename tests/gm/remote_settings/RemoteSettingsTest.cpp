// Remote settings and remote variables: the conversion of every kind of received value into each
// variable type (under a comma-decimal locale), the offline fallback to the stored copy, a later
// successful handshake refreshing every variable, and broken settings texts.

#include <gtest/gtest.h>

#include <cmath>

#include "gm/client/ZorGm.h"
#include "gm/remote_settings/RemoteVariable.h"
#include "gm/remote_settings/ZorGmRemoteSettings.h"
#include "support/CommaLocale.h"
#include "support/GmTestFixture.h"

namespace {

using namespace ZorbitGM;
using namespace ZorbitGM::RemoteSettings;
using testsupport::GmTest;
using testsupport::InitializeAnswer;
using testsupport::ScriptedAnswer;
using nlohmann::json;

const char* kInitialize = "/tracker/initialize";

// SetUp subscribes before a test creates the host, so `initialized` holds the argument of each
// Initialized raise in order, from the first one on. Tests compare the whole list, which checks
// both the number of raises and their results.
class RemoteSettingsTest : public GmTest {
 protected:
  void SetUp() override {
    GmTest::SetUp();
    provider().Initialized.Subscribe([this](bool ok) { initialized.push_back(ok); });
  }
  static ZorRemoteSettingsProvider& provider() { return ZorGm::RemoteSettings(); }
  void StoreCopy(const std::string& text) { platform::Prefs::Instance().SetString("settings", text); }
  // The fallback text tells a key that was never written apart from one that holds an empty text.
  std::string StoredCopy() { return platform::Prefs::Instance().GetString("settings", "<none>"); }
  // A failing ASSERT in a helper returns from the helper alone. The calling test goes on and
  // reports its own expectations as well.
  void RunUntilGateOpens() { ASSERT_GT(FramesUntil([] { return ZorGmControllerBase::IsInitialized(); }), 0); }

  std::vector<bool> initialized;
};

// Every value kind into every variable type. The defaults (99, 9.5, true, "def") show only for
// an absent key; a present value that does not read as the type gives 0, 0, false.
TEST_F(RemoteSettingsTest, ConversionTableUnderACommaDecimalLocale) {
  // The object lives to the end of the test, so both the parsing of received texts and the
  // formatting checked at the end run under the comma locale. A locale-dependent parser would stop
  // at the point of "0.5" and give 0, and would read "0,5" as 0.5. The rows textPoint and
  // textComma expect the opposite.
  testsupport::CommaLocale comma;
  EXPECT_TRUE(comma.CLocaleSwitched()) << "de_DE.UTF-8 is not installed (locales-all)";
  struct Row {
    const char* key;
    json value;  // discarded: absent from the settings
    int32_t asInt;
    float asFloat;
    bool asBool;
    std::string asString;
  };
  // JSON null cannot stand for a missing key, because null is itself a received value with its own
  // row: it gives 0, 0, false and an empty text, not the defaults. The discarded type never occurs
  // in a settings object, so it is free to mark absence.
  const json absent(json::value_t::discarded);
  // Numbers are never cut to fit. 5.0 reads as the int 5, but 5.5 gives 0 rather than 5, and
  // 3000000000, being above 2147483647, gives 0 rather than a wrapped value. A bool is true just
  // for a JSON true or for the text "true" in some letter case, so the number 1 reads as false.
  const std::vector<Row> rows = {
      {"textInt", "5", 5, 5.0f, false, "5"},
      {"textSpacedSigned", " -7 ", -7, -7.0f, false, " -7 "},
      {"textWord", "abc", 0, 0.0f, false, "abc"},
      {"textPoint", "0.5", 0, 0.5f, false, "0.5"},
      {"textComma", "0,5", 0, 0.0f, false, "0,5"},
      {"textTrue", "TRUE", 0, 0.0f, true, "TRUE"},
      {"whole", 5, 5, 5.0f, false, "5"},
      {"wholeOne", 1, 1, 1.0f, false, "1"},
      {"wholeBeyond32Bits", 3000000000LL, 0, 3e9f, false, "3000000000"},
      {"floatWhole", 5.0, 5, 5.0f, false, "5"},
      {"floatHalf", 5.5, 0, 5.5f, false, "5.5"},
      {"floatSmall", 0.5, 0, 0.5f, false, "0.5"},
      {"floatTiny", 1e-05, 0, 1e-05f, false, "1E-05"},
      {"boolTrue", true, 0, 0.0f, true, "True"},
      {"boolFalse", false, 0, 0.0f, false, "False"},
      {"null", nullptr, 0, 0.0f, false, ""},
      {"absent", absent, 99, 9.5f, true, "def"},
  };
  json settings = json::object();
  // Skipping the discarded value keeps the key out of the object altogether. Assigning it would
  // create the key.
  for (const Row& r : rows)
    if (!r.value.is_discarded()) settings[r.key] = r.value;
  server.Script(kInitialize, ScriptedAnswer::Json(InitializeAnswer(1, json::object(), settings)));

  // Four variables share one key, so one received value is converted to all four types. They are
  // made before the host and hold their defaults until the settings arrive.
  struct Vars {
    explicit Vars(const char* key) : i(key, 99), f(key, 9.5f), b(key, true), s(key, "def") {}
    RemoteInt i;
    RemoteFloat f;
    RemoteBool b;
    RemoteString s;
  };
  // The pointers let the vector grow without moving the variables themselves, so Vars need not be
  // movable or copyable.
  std::vector<std::unique_ptr<Vars>> vars;
  for (const Row& r : rows) vars.push_back(std::make_unique<Vars>(r.key));
  CreateHost();
  RunUntilGateOpens();

  for (size_t n = 0; n < rows.size(); ++n) {
    SCOPED_TRACE(rows[n].key);
    EXPECT_EQ(vars[n]->i.Value, rows[n].asInt);
    EXPECT_FLOAT_EQ(vars[n]->f.Value, rows[n].asFloat);
    EXPECT_EQ(vars[n]->b.Value, rows[n].asBool);
    EXPECT_EQ(vars[n]->s.Value, rows[n].asString);
    // Presence of the key decides IsUpdated, not a successful conversion: "abc" gives the int 0
    // and still counts as an update.
    const bool present = !rows[n].value.is_discarded();
    EXPECT_EQ(vars[n]->i.IsUpdated, present);
  }
  // Each variable of the absent key warned once; the texts of values stay invariant.
  size_t warnings = 0;
  for (const auto& line : log.Texts(platform::LogChannel::Warning))
    if (line == "[RemoteVariable] : Key: 'absent' does not exist in TolvRemoteSettings.") ++warnings;
  // One warning for each of the int, float, bool and string variables bound to the key.
  EXPECT_EQ(warnings, 4u);
  // Indexes 11 and 12 are the rows floatSmall and floatTiny. A row inserted above them shifts
  // these numbers.
  EXPECT_EQ(vars[11]->f.ConvertToString(), "0.5");
  EXPECT_EQ(static_cast<std::string>(vars[12]->f), "1E-05");
}

TEST_F(RemoteSettingsTest, OfflineWithoutAStoredCopyEveryVariableKeepsItsDefault) {
  UseServer(false);
  RemoteInt level("maxCapacityAmount", 500);
  int updates = 0;
  level.ValueUpdated.Subscribe([&] { ++updates; });
  CreateHost();
  RunUntilGateOpens();
  // The gate opens even though no settings were obtained. The false passed to Initialized is what
  // tells the two outcomes apart.
  EXPECT_EQ(initialized, (std::vector<bool>{false}));
  EXPECT_FALSE(provider().IsRemoteSettingsReceived);
  EXPECT_EQ(level.Value, 500);
  EXPECT_FALSE(level.IsUpdated);
  EXPECT_EQ(updates, 0);
  // Without any settings in force a missing key is not reported. The warning belongs to the case
  // where settings exist but lack the key.
  EXPECT_FALSE(log.Contains("does not exist in TolvRemoteSettings"));
  EXPECT_FALSE(log.Contains("did NOT received"));
}

TEST_F(RemoteSettingsTest, OfflineWithAStoredCopyVariablesTakeItsValues) {
  UseServer(false);
  StoreCopy(R"({"maxCapacityAmount": 650, "soundEnabled": "true"})");
  RemoteInt capacity("maxCapacityAmount", 500);
  RemoteBool sound("soundEnabled", false);
  RemoteFloat missing("sellQualityValue", 2.0f);
  CreateHost();
  RunUntilGateOpens();
  // Settings taken from the stored copy count as a success, so the argument is true although the
  // server is off.
  EXPECT_EQ(initialized, (std::vector<bool>{true}));
  EXPECT_EQ(capacity.Value, 650);
  EXPECT_TRUE(sound.Value);
  EXPECT_FLOAT_EQ(missing.Value, 2.0f);
  EXPECT_TRUE(log.Contains("Key: 'sellQualityValue' does not exist in TolvRemoteSettings."));

  // A variable made after the settings arrived holds the received value at once.
  RemoteInt late("maxCapacityAmount", 1);
  EXPECT_EQ(late.Value, 650);
  EXPECT_TRUE(late.IsUpdated);
  // An empty key binds to nothing.
  RemoteInt constant("", 7);
  // The default stays and the variable is not marked as updated, although settings are already in
  // force.
  EXPECT_EQ(constant.Value, 7);
  EXPECT_FALSE(constant.IsUpdated);
}

// The first handshake fails: the game starts on the stored copy. The retry succeeds: every
// present key updates again, Initialized(true) comes again, and the copy holds the new text.
TEST_F(RemoteSettingsTest, ALaterSuccessRefreshesEveryVariable) {
  StoreCopy(R"({"maxCapacityAmount": 650, "fenceEnabled": true})");
  // Scripted answers are used up in order: the first handshake gets return code 2 and fails, the
  // retry gets the settings.
  server.Script(kInitialize, ScriptedAnswer::Json({{"ServerReturnCode", 2}}));
  server.Script(kInitialize, ScriptedAnswer::Json(InitializeAnswer(
                                 8, json::object(), json{{"maxCapacityAmount", 700}, {"fenceEnabled", false}})));
  RemoteInt capacity("maxCapacityAmount", 500);
  RemoteBool fence("fenceEnabled", false);
  int capacityUpdates = 0, fenceUpdates = 0, gateRaises = 0;
  capacity.ValueUpdated.Subscribe([&] { ++capacityUpdates; });
  fence.ValueUpdated.Subscribe([&] { ++fenceUpdates; });
  // This is the gate of the base controller, not the provider's Initialized. The provider raises
  // twice in this test, the gate just once.
  ZorGmControllerBase::Initialized.Subscribe([&] { ++gateRaises; });

  CreateHost();
  RunUntilGateOpens();
  // The two flags differ here: the gate is open because the stored copy suffices to start, while
  // the client itself still has no successful handshake.
  EXPECT_FALSE(ZorGm::IsInitialized());
  EXPECT_EQ(capacity.Value, 650);
  EXPECT_TRUE(fence.Value);

  ASSERT_GT(FramesUntil([] { return ZorGm::IsInitialized(); }, 700), 0);
  Frames(3);
  EXPECT_EQ(capacity.Value, 700);
  EXPECT_FALSE(fence.Value);
  // One update for the stored 650 and one for the received 700. The fence also updates twice, true
  // and then false, although it ends on its default.
  EXPECT_EQ(capacityUpdates, 2);
  EXPECT_EQ(fenceUpdates, 2);
  EXPECT_EQ(initialized, (std::vector<bool>{true, true}));
  EXPECT_EQ(gateRaises, 1);
  // Comparing parsed values keeps key order and spacing of the stored text out of the check.
  EXPECT_EQ(json::parse(StoredCopy()), (json{{"maxCapacityAmount", 700}, {"fenceEnabled", false}}));
}

// A "settings" text that is not a JSON object is in force as the empty map, but the stored copy
// keeps the last good settings for the next launch.
TEST_F(RemoteSettingsTest, BrokenSettingsTextNeverReplacesTheStoredCopy) {
  const std::string good = R"({"maxCapacityAmount": 650})";
  // The three texts cover valid JSON of the wrong kind (an array and a number) and an object that
  // is cut off.
  for (const char* broken : {"[1,2]", "{\"maxCapacityAmount\": 7", "42"}) {
    SCOPED_TRACE(broken);
    Restart();
    // The copy is written after Restart in each pass, so every broken text meets the same good
    // copy.
    StoreCopy(good);
    json answer = InitializeAnswer(8);
    answer["settings"] = broken;
    server.Script(kInitialize, ScriptedAnswer::Json(answer));
    RemoteInt capacity("maxCapacityAmount", 500);
    CreateHost();
    RunUntilGateOpens();
    EXPECT_TRUE(ZorGm::IsInitialized());
    EXPECT_TRUE(ZorGm::RemoteSettings().IsRemoteSettingsReceived);
    // The result is the default 500, not the stored 650: the empty map replaces the stored
    // settings for this run, while the text in storage stays as it was.
    EXPECT_EQ(capacity.Value, 500);
    EXPECT_EQ(StoredCopy(), good);
  }
}

// A missing "settings" field differs from a broken one. Here the stored 650 remains in force, and
// Initialized(true) is raised once.
TEST_F(RemoteSettingsTest, AnAnswerWithoutSettingsKeepsTheStoredCopyInForce) {
  StoreCopy(R"({"maxCapacityAmount": 650})");
  server.Script(kInitialize, ScriptedAnswer::Json(InitializeAnswer(8)));
  RemoteInt capacity("maxCapacityAmount", 500);
  CreateHost();
  RunUntilGateOpens();
  EXPECT_EQ(capacity.Value, 650);
  EXPECT_EQ(initialized, (std::vector<bool>{true}));
}

TEST_F(RemoteSettingsTest, ACorruptStoredCopyIsAnEmptyMap) {
  UseServer(false);
  StoreCopy("{not json");
  RemoteInt capacity("maxCapacityAmount", 500);
  CreateHost();
  RunUntilGateOpens();
  EXPECT_EQ(capacity.Value, 500);
  // The warning shows that an unreadable copy counts as settings without keys, unlike having no
  // copy at all, where missing keys go unreported.
  EXPECT_TRUE(log.Contains("Key: 'maxCapacityAmount' does not exist in TolvRemoteSettings."));
  EXPECT_EQ(StoredCopy(), "{not json");
}

TEST_F(RemoteSettingsTest, ArraysKeepTheElementsThatConvert) {
  UseServer(false);
  StoreCopy(R"({"mixed": [1, "x", 2, 2.5], "words": ["x"], "single": 3})");
  CreateHost();
  RunUntilGateOpens();
  // GetArray is called through the concrete class. The cast is unchecked, so it relies on the
  // provider being a ZorGmRemoteSettings.
  auto& settings = static_cast<ZorGmRemoteSettings&>(ZorGm::RemoteSettings());
  // As ints, "x" and 2.5 are dropped and 1 and 2 remain. As floats, just "x" is dropped, so 2.5
  // stays.
  EXPECT_EQ(settings.GetArray<int32_t>("mixed", {9}), (std::vector<int32_t>{1, 2}));
  // When no element converts, the result is the default {9}, not an empty list.
  EXPECT_EQ(settings.GetArray<int32_t>("words", {9}), (std::vector<int32_t>{9}));
  EXPECT_EQ(settings.GetArray<float>("mixed", {}), (std::vector<float>{1, 2, 2.5f}));
  EXPECT_EQ(settings.GetArray<int32_t>("absent", {9}), (std::vector<int32_t>{9}));
  // A single value is not wrapped into a list of one. It gives the default and logs the message
  // checked below.
  EXPECT_EQ(settings.GetArray<int32_t>("single", {9}), (std::vector<int32_t>{9}));
  EXPECT_TRUE(log.Contains("Incoming object is NOT list!!!!"));
}

}  // namespace
