/*
 * Builds the host settings from defaults, then a JSON file, then the environment, each step
 * overwriting what the one before it set. The checks on the developer key and the base URL run
 * last, so they cover a value from either source. The result of a load is only returned; it takes
 * effect for the process when it is installed in the single shared instance that the rest of the
 * program reads.
 */
#include "platform/net/HostSettings.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"

namespace platform {
namespace {

constexpr const char* kBaseUrlKey = "gmBaseUrl";
constexpr const char* kGameIdKey = "gmGameId";
constexpr const char* kSecretKeyKey = "gmSecretKey";
constexpr std::streamsize kMaxFileBytes = 1 << 20;

// Accepts spaces and tabs around the number and a leading '+', which from_chars does not take
// itself: " +42 " gives 42. Text left after the digits, as in "12a", refuses the whole value.
std::optional<int32_t> ParseGameId(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  size_t end = text.find_last_not_of(" \t");
  if (begin == std::string::npos) return std::nullopt;
  int64_t value = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  if (*first == '+') ++first;
  auto [p, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || p != last) return std::nullopt;
  // Parsed in 64 bits so that 2147483648 is seen as out of range here and is not cut down by the
  // cast.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

// Reads the file's object into `settings` and `settings.document`; what cannot be read keeps its
// default.
void ReadFile(const std::string& file, HostSettings& settings) {
  if (file.empty()) return;
  // A file that is not there leaves ec clear and returns quietly. If the check itself fails, ec is
  // set and the open below is tried, so that the failure is reported.
  std::error_code ec;
  // A missing file is the normal case of a game set up by environment or not at all.
  if (!std::filesystem::exists(file, ec) && !ec) return;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("settings file " + file + " could not be opened; using the default settings");
    return;
  }
  std::string text;
  // One byte over the limit is asked for, which tells a file of exactly the limit from a larger
  // one.
  text.resize(static_cast<size_t>(kMaxFileBytes) + 1);
  in.read(text.data(), kMaxFileBytes + 1);
  text.resize(static_cast<size_t>(in.gcount()));
  // A file shorter than the request sets the end and fail bits in the normal case, so only the bad
  // bit counts as a read error.
  if (in.bad()) {
    Log::Error("settings file " + file + " could not be read; using the default settings");
    return;
  }
  if (static_cast<std::streamsize>(text.size()) > kMaxFileBytes) {
    Log::Error("settings file " + file + " is larger than 1 MB; using the default settings");
    return;
  }
  // The parser's own message may quote the text around the fault, which can be the secret key.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  // With exceptions turned off, the parser reports a failure as a discarded value.
  if (doc.is_discarded()) {
    Log::Error("settings file " + file + " is not valid JSON; using the default settings");
    return;
  }
  if (!doc.is_object()) {
    Log::Error("settings file " + file + " does not hold a JSON object; using the default settings");
    return;
  }
  // The whole object is kept even if a field below is ignored, as other modules read their
  // settings from it.
  settings.document = std::move(doc);
  const nlohmann::json& d = settings.document;
  auto text_field = [&](const char* key, std::string& out) {
    auto it = d.find(key);
    // A null counts as absent: it keeps the default and logs nothing.
    if (it == d.end() || it->is_null()) return;
    if (it->is_string())
      out = it->get<std::string>();
    else
      Log::Error("settings file " + file + ": \"" + key + "\" must be a text; ignored");
  };
  text_field(kBaseUrlKey, settings.gmBaseUrl);
  text_field(kSecretKeyKey, settings.gmSecretKey);
  if (auto it = d.find("attribution"); it != d.end() && it->is_object()) {
    if (auto key = it->find("devKey"); key != it->end() && !key->is_null()) {
      if (key->is_string())
        settings.attributionDevKey = key->get<std::string>();
      else
        Log::Error("settings file " + file + ": \"attribution\" \"devKey\" must be a text; ignored");
    }
  }
  if (auto it = d.find(kGameIdKey); it != d.end() && !it->is_null()) {
    // A number written as 5.0 is held as floating point and is refused, unlike 5.
    if (it->is_number_integer() && it->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
        it->get<int64_t>() <= std::numeric_limits<int32_t>::max())
      settings.gmGameId = static_cast<int32_t>(it->get<int64_t>());
    else
      Log::Error("settings file " + file + ": \"" + kGameIdKey + "\" must be a whole number in 32 bits; ignored");
  }
}

// Created on first use, so a read before any Install finds the defaults.
HostSettings& Installed() {
  static HostSettings settings;
  return settings;
}

}  // namespace

std::optional<std::string> HostSettings::ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // Treating an empty variable as unset means it cannot blank out a value from the file.
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

bool HostSettings::IsValidDevKey(const std::string& key) {
  if (key.size() != 22) return false;
  // Explicit ranges keep the test independent of the locale.
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

HostSettings HostSettings::Load(const std::string& file, const Environment& environment) {
  HostSettings settings;
  ReadFile(file, settings);
  if (environment) {
    if (auto url = environment("COLONY_GM_BASE_URL")) settings.gmBaseUrl = *url;
    if (auto key = environment("COLONY_GM_SECRET_KEY")) settings.gmSecretKey = *key;
    if (auto id = environment("COLONY_GM_GAME_ID")) {
      // A malformed id leaves the one from the file in place.
      if (auto parsed = ParseGameId(*id))
        settings.gmGameId = *parsed;
      else
        Log::Error("COLONY_GM_GAME_ID must be a whole number in 32 bits; ignored");
    }
  }
  if (environment)
    if (auto key = environment("COLONY_ATTRIBUTION_DEV_KEY")) settings.attributionDevKey = *key;
  // The message leaves out the key itself, whichever source it came from.
  if (!settings.attributionDevKey.empty() && !IsValidDevKey(settings.attributionDevKey)) {
    Log::Error("the attribution developer key is not 22 letters and digits; none is used");
    settings.attributionDevKey.clear();
  }
  while (!settings.gmBaseUrl.empty() && settings.gmBaseUrl.back() == '/') settings.gmBaseUrl.pop_back();
  // Trailing slashes are gone by now, so a value made only of slashes is empty and skips the
  // check. Clearing a refused URL is what makes HasServer false.
  if (!settings.gmBaseUrl.empty()) {
    std::string why;
    if (!IsAllowedUrl(settings.gmBaseUrl, &why)) {
      Log::Error("the GM base URL is refused (" + why + "); playing offline");
      settings.gmBaseUrl.clear();
    }
  }
  return settings;
}

// The reference is to the shared instance, so one kept by a caller shows the new values after
// Install or Reset.
const HostSettings& HostSettings::Current() { return Installed(); }

void HostSettings::Install(HostSettings settings) { Installed() = std::move(settings); }

void HostSettings::Reset() { Installed() = HostSettings(); }

}  // namespace platform
