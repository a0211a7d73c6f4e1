/*
 * Turns JSON settings into a typed record and merges one record into another. FromJsonText parses
 * the text and hands the object to FromJson, where a single Reader visits the fields in turn and
 * remembers the first bad one; a record comes back only when no field failed. CopyFrom is a
 * separate step on an existing record, so an unreadable object has changed nothing by the time the
 * caller sees the failure.
 */
#include "gm/client/ZorGmGameSettings.h"

#include <cmath>
#include <limits>

#include "platform/core/NumberText.h"

namespace ZorbitGM {
namespace {

using nlohmann::json;

// Refers to the caller's object and reason text without owning them, so it must not outlive the
// FromJson call. Fields after a bad one are still read, but ok never returns to true.
struct Reader {
  const json& object;
  std::string* why;
  bool ok = true;

  void Fail(const char* key, const char* expected) {
    // Testing ok first keeps the earliest reason: when appStoreId and pushEnabled are both bad,
    // only appStoreId is reported.
    if (ok && why) *why = std::string("\"") + key + "\" is not " + expected;
    ok = false;
  }

  void Text(const char* key, std::optional<std::string>& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    // The whole number 12345 becomes the text "12345"; 1.5, a switch or a list fails.
    if (it->is_string())
      out = it->get<std::string>();
    else if (it->is_number_integer() || it->is_number_unsigned())
      out = it->dump();
    else
      Fail(key, "a text");
  }

  // The numbers 0 and 1 read as false and true; 2, 1.0 and the text "true" all fail.
  void Switch(const char* key, bool& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (it->is_boolean())
      out = it->get<bool>();
    else if ((it->is_number_integer() || it->is_number_unsigned()) && (*it == 0 || *it == 1))
      out = *it == 1;
    else
      Fail(key, "true or false");
  }

  void Float(const char* key, float& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    std::optional<float> value;
    if (it->is_number()) {
      const double d = it->get<double>();
      // The range is checked as a double because converting a value too large for a float is
      // undefined behaviour. 1e39 therefore leaves value empty and is reported as not a number.
      if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) value = static_cast<float>(d);
    } else if (it->is_string()) {
      value = platform::NumberText::ParseFloat(it->get<std::string>());
    }
    if (value)
      out = *value;
    else
      Fail(key, "a number");
  }
};

}  // namespace

// The two middle switches are adjacent bools in a different order from the members, so a caller
// that swaps them still compiles.
ZorGmGameSettings::ZorGmGameSettings(std::string appStoreId_, bool legacyMarketingEnabled_, bool subscriptionEnabled_,
                                     bool persistentProgressEnabled_)
    : appStoreId(std::move(appStoreId_)),
      subscriptionEnabled(subscriptionEnabled_),
      legacyMarketingEnabled(legacyMarketingEnabled_),
      PersistentProgressEnabled(persistentProgressEnabled_) {}

std::optional<ZorGmGameSettings> ZorGmGameSettings::FromJson(const nlohmann::json& object, std::string* why) {
  if (!object.is_object()) {
    if (why) *why = "the game settings are not a JSON object";
    return std::nullopt;
  }
  ZorGmGameSettings s;
  Reader r{object, why};
  r.Text("adjustFirstOpenEvent", s.adjustFirstOpenEvent);
  r.Text("adjustFirstLevelCompletedEvent", s.adjustFirstLevelCompletedEvent);
  r.Text("adjustInterstitialAttemptEvent", s.adjustInterstitialAttemptEvent);
  r.Text("adjustInterstitialShowEvent", s.adjustInterstitialShowEvent);
  r.Text("adjustRewardedShowEvent", s.adjustRewardedShowEvent);
  r.Text("adjustPaymentInitEvent", s.adjustPaymentInitEvent);
  r.Text("adjustGiftEvent", s.adjustGiftEvent);
  r.Float("minClientVersion", s.minClientVersion);
  r.Text("appStoreId", s.appStoreId);
  r.Switch("trackProgress", s.trackProgress);
  r.Switch("pushEnabled", s.pushEnabled);
  r.Switch("liveTuneEnabled", s.liveTuneEnabled);
  r.Switch("subscriptionEnabled", s.subscriptionEnabled);
  r.Switch("leaderboardEnabled", s.leaderboardEnabled);
  r.Switch("legacyMarketingEnabled", s.legacyMarketingEnabled);
  // Some fields of s may already be filled here; the record is dropped whole, so callers never see
  // a partial one.
  if (!r.ok) return std::nullopt;
  return s;
}

std::optional<ZorGmGameSettings> ZorGmGameSettings::FromJsonText(std::string_view text, std::string* why) {
  // The last argument turns exceptions off: bad text gives a discarded value, which must be tested
  // before use.
  json object = json::parse(text, nullptr, false);
  if (object.is_discarded()) {
    if (why) *why = "the game settings are not valid JSON";
    return std::nullopt;
  }
  return FromJson(object, why);
}

void ZorGmGameSettings::CopyFrom(const ZorGmGameSettings& other) {
  // An empty text counts as absent, so a merge can replace a stored text but cannot erase it.
  auto take = [](std::optional<std::string>& mine, const std::optional<std::string>& theirs) {
    if (theirs && !theirs->empty()) mine = theirs;
  };
  take(adjustFirstOpenEvent, other.adjustFirstOpenEvent);
  take(adjustFirstLevelCompletedEvent, other.adjustFirstLevelCompletedEvent);
  take(adjustInterstitialAttemptEvent, other.adjustInterstitialAttemptEvent);
  take(adjustInterstitialShowEvent, other.adjustInterstitialShowEvent);
  take(adjustRewardedShowEvent, other.adjustRewardedShowEvent);
  take(adjustPaymentInitEvent, other.adjustPaymentInitEvent);
  take(adjustGiftEvent, other.adjustGiftEvent);
  take(appStoreId, other.appStoreId);
  // With 1.5 stored, an answer of 0 leaves 1.5 in place, while 1.2 replaces it, even though it is
  // lower.
  if (other.minClientVersion != 0) minClientVersion = other.minClientVersion;
  // FromJson leaves a missing switch false and that false is copied too, so an answer without
  // pushEnabled turns it off here.
  trackProgress = other.trackProgress;
  pushEnabled = other.pushEnabled;
  liveTuneEnabled = other.liveTuneEnabled;
  subscriptionEnabled = other.subscriptionEnabled;
  leaderboardEnabled = other.leaderboardEnabled;
  legacyMarketingEnabled = other.legacyMarketingEnabled;
}

}  // namespace ZorbitGM
