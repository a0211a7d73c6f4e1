/*
 * Loads host settings from a JSON file and a replaceable environment, then checks the resulting
 * values along with what was logged. SettingsFile puts the text of a case on disk for as long as
 * the case runs, and EnvOf turns a map into the lookup that Load takes, so the real environment
 * plays no part. A LogCapture opened before Load counts the error lines and shows whether a key
 * slipped into them. Most tests are tables whose rows pair an input with the expected values and
 * errors.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "platform/core/Log.h"
#include "platform/net/HostSettings.h"

namespace {

using platform::HostSettings;
using Env = std::map<std::string, std::string>;

// Has to match the gmSecretKey text in the JSON literals below; otherwise the search for it in the
// log would pass without checking anything.
const char* kSecret = "file-Secret-77";

class SettingsFile {
 public:
  // mkstemp overwrites the X characters in place, so the name must be a writable array and path_
  // is copied from it afterwards. The descriptor is closed at once, as the text goes in through a
  // stream opened by name; binary mode keeps the bytes as given.
  explicit SettingsFile(const std::string& text) {
    char name[] = "/tmp/colony-settings-XXXXXX";
    int fd = mkstemp(name);
    path_ = name;
    ::close(fd);
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~SettingsFile() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The lookup owns its map, so it stays valid after the caller's is gone. An absent name gives
// nullopt, which is different from a variable set to an empty text.
HostSettings::Environment EnvOf(Env env) {
  return [env = std::move(env)](const char* name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
}

TEST(HostSettingsTest, FileThenEnvironmentWhichWins) {
  SettingsFile file(R"({"gmBaseUrl": "https://gm.example.com/", "gmGameId": 12, "gmSecretKey": "file-Secret-77",
                        "developerMode": true})");
  struct Case {
    const char* name;
    Env env;
    std::string url;
    int32_t gameId;
    std::string secret;
    // Defaults to zero, so rows without a fault can leave it out.
    size_t errors = 0;
  };
  // The file's trailing slash is dropped from the URL. Blanks and a plus sign around a number are
  // accepted: " 34 " is 34 and "+56" is 56. For "12abc" the result alone proves little, as reading
  // its leading digits would also give the file's 12; the counted error shows that the text was
  // refused. 2147483648 is one more than an int32_t can hold.
  const Case cases[] = {
      {"file only", {}, "https://gm.example.com", 12, kSecret},
      {"environment wins",
       {{"COLONY_GM_BASE_URL", "http://127.0.0.1:8080"}, {"COLONY_GM_GAME_ID", " 34 "}, {"COLONY_GM_SECRET_KEY", "env"}},
       "http://127.0.0.1:8080",
       34,
       "env"},
      {"environment per value", {{"COLONY_GM_GAME_ID", "+56"}}, "https://gm.example.com", 56, kSecret},
      {"bad game id keeps the file's", {{"COLONY_GM_GAME_ID", "12abc"}}, "https://gm.example.com", 12, kSecret, 1},
      {"game id beyond 32 bits", {{"COLONY_GM_GAME_ID", "2147483648"}}, "https://gm.example.com", 12, kSecret, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened anew for each row and before Load, so the count covers this row's messages and no
    // earlier ones.
    platform::LogCapture log;
    HostSettings s = HostSettings::Load(file.Path(), EnvOf(c.env));
    EXPECT_EQ(log.Count(platform::LogChannel::Error), c.errors);
    EXPECT_EQ(s.gmBaseUrl, c.url);
    EXPECT_EQ(s.gmGameId, c.gameId);
    EXPECT_EQ(s.gmSecretKey, c.secret);
    // A key without a field of its own here stays readable through the document, whatever the
    // environment overrides.
    EXPECT_EQ(s.document.value("developerMode", false), true);
  }
}

TEST(HostSettingsTest, NoFileAndNoEnvironmentMeansOffline) {
  platform::LogCapture log;
  HostSettings s = HostSettings::Load("/nonexistent/colony/settings.json", EnvOf({}));
  EXPECT_FALSE(s.HasServer());
  EXPECT_EQ(s.gmGameId, 0);
  EXPECT_TRUE(s.gmSecretKey.empty());
  // A file that does not exist is a normal setup, not a fault, so it must not log an error.
  EXPECT_EQ(log.Count(platform::LogChannel::Error), 0u);
}

// A bad file or value: a clear error line, the default for what could not be read, and never the
// secret key in the log, even when the fault sits right next to it.
TEST(HostSettingsTest, BadFilesAreClearErrorsWithDefaults) {
  struct Case {
    const char* name;
    const char* text;
    const char* errorFragment;
    std::string url;
    int32_t gameId;
    std::string secret;
  };
  // Text that does not parse loses everything, even values ahead of the fault. Once it parses,
  // each value stands alone: the oversized id becomes 0 but its URL stays, and a refused URL
  // leaves the id 3. In the cut-off row the text ends inside the secret, where a parser message
  // quoting its last input would reveal it. Plain http is refused here for a remote host, while
  // the test above accepts it for 127.0.0.1.
  const Case cases[] = {
      {"not JSON", R"({"gmSecretKey": "file-Secret-77", "gmGameId": 1,,})", "not valid JSON", "", 0, ""},
      {"cut off after the secret", R"({"gmBaseUrl": "https://gm.example.com", "gmSecretKey": "file-Secret-77)",
       "not valid JSON", "", 0, ""},
      {"not an object", R"(["https://gm.example.com"])", "JSON object", "", 0, ""},
      {"wrong types", R"({"gmBaseUrl": 5, "gmGameId": "12", "gmSecretKey": "file-Secret-77"})", "must be", "", 0,
       kSecret},
      {"game id too big", R"({"gmBaseUrl": "https://gm.example.com", "gmGameId": 99999999999})", "32 bits",
       "https://gm.example.com", 0, ""},
      {"plain http to a remote host", R"({"gmBaseUrl": "http://gm.example.com", "gmGameId": 3})", "offline", "", 3, ""},
      {"not a URL", R"({"gmBaseUrl": "gm.example.com/tracker", "gmGameId": 3})", "offline", "", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsFile file(c.text);
    platform::LogCapture log;
    HostSettings s = HostSettings::Load(file.Path(), EnvOf({}));
    auto errors = log.Texts(platform::LogChannel::Error);
    // Must stop the test on an empty list, because the loop below would then pass without looking
    // at a single message.
    ASSERT_FALSE(errors.empty());
    for (const auto& e : errors) EXPECT_NE(e.find(c.errorFragment), std::string::npos) << e;
    EXPECT_EQ(s.gmBaseUrl, c.url);
    EXPECT_EQ(s.gmGameId, c.gameId);
    EXPECT_EQ(s.gmSecretKey, c.secret);
    EXPECT_FALSE(log.Contains(kSecret));
  }
}

TEST(HostSettingsTest, InstalledSettingsAreProcessWide) {
  HostSettings s;
  s.gmBaseUrl = "https://gm.example.com";
  s.gmGameId = 9;
  HostSettings::Install(s);
  EXPECT_EQ(HostSettings::Current().gmGameId, 9);
  // A URL and a game id are enough for HasServer; no secret key was set.
  EXPECT_TRUE(HostSettings::Current().HasServer());
  // The installed settings outlive the test body, so they are cleared for whatever runs next in
  // this process.
  HostSettings::Reset();
  EXPECT_FALSE(HostSettings::Current().HasServer());
}

}  // namespace

namespace {

// The attribution developer key: from the "attribution" object, the environment winning; a key
// that is not 22 letters and digits is dropped with an error that never shows it.
TEST(HostSettingsTest, AttributionDevKeyIsASettingNeverLogged) {
  // Both keys have 22 characters. The faulty keys in the table start with the same AbCdEf, so one
  // search finds them too.
  const std::string fileKey = "AbCdEfGhIjKlMnOpQrSt12";
  const std::string envKey = "ZyXwVuTsRqPoNmLkJiHg98";
  struct Case {
    const char* name;
    std::string file;
    Env env;
    std::string expected;
    size_t errors;
  } cases[] = {
      {"file", R"({"attribution": {"devKey": ")" + fileKey + R"("}})", {}, fileKey, 0},
      {"environment wins", R"({"attribution": {"devKey": ")" + fileKey + R"("}})",
       {{"COLONY_ATTRIBUTION_DEV_KEY", envKey}}, envKey, 0},
      {"too short", R"({"attribution": {"devKey": "AbCdEf12"}})", {}, "", 1},
      {"not letters and digits", R"({"attribution": {"devKey": "AbCdEfGhIjKlMnOpQrSt-2"}})", {}, "", 1},
      {"not a text", R"({"attribution": {"devKey": 12}})", {}, "", 1},
      {"none", R"({"attribution": {}})", {}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsFile file(c.file);
    platform::LogCapture log;
    HostSettings s = HostSettings::Load(file.Path(), EnvOf(c.env));
    EXPECT_EQ(s.attributionDevKey, c.expected);
    EXPECT_EQ(log.Count(platform::LogChannel::Error), c.errors);
    // Covers the lines of every channel and looks for the first six characters, so a shortened key
    // in a message is caught as well as a full one.
    for (const auto& line : log.Lines()) {
      EXPECT_EQ(line.text.find("AbCdEf"), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find("ZyXwVu"), std::string::npos) << line.text;
    }
  }
}

}  // namespace
