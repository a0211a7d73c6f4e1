#pragma once
// The game settings of a GM session: what the host sets in the editor, merged with the
// "gameSettings" object of each successful handshake answer.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ZorbitGM {

// The record set on the GM host in the editor.
struct GameSettings {
  std::string AppStoreId;  // the app's store id on iPhone
  bool PersistentProgressEnabled = false;
  // Not stored by the editor, so always false.
  bool SubscriptionEnabled = false;
  bool LegacyMarketingEnabled = false;

  // The editor fields (scene files).
  template <class FieldList>
  static void Fields(FieldList& f) {
    f.Field("AppStoreId", &GameSettings::AppStoreId);
    f.Field("PersistentProgressEnabled", &GameSettings::PersistentProgressEnabled);
  }
};

class ZorGmGameSettings {
 public:
  ZorGmGameSettings() = default;
  ZorGmGameSettings(std::string appStoreId, bool legacyMarketingEnabled, bool subscriptionEnabled,
                    bool persistentProgressEnabled);

  // Serialised fields, named by their JSON keys. A text the answer did not carry is absent.
  std::optional<std::string> adjustFirstOpenEvent;
  std::optional<std::string> adjustFirstLevelCompletedEvent;
  std::optional<std::string> adjustInterstitialAttemptEvent;
  std::optional<std::string> adjustInterstitialShowEvent;
  std::optional<std::string> adjustRewardedShowEvent;
  std::optional<std::string> adjustPaymentInitEvent;
  std::optional<std::string> adjustGiftEvent;
  float minClientVersion = 0;
  std::optional<std::string> appStoreId;
  bool trackProgress = false;
  bool pushEnabled = false;
  bool liveTuneEnabled = false;
  bool subscriptionEnabled = false;
  bool leaderboardEnabled = false;
  bool legacyMarketingEnabled = false;
  // Not serialised: from the host's GameSettings.
  bool PersistentProgressEnabled = false;

  std::string AdjustFirstOpenEventToken() const { return adjustFirstOpenEvent.value_or(""); }
  std::string AdjustFirstLevelCompletedEvent() const { return adjustFirstLevelCompletedEvent.value_or(""); }
  std::string AdjustInterstitialAttemptEvent() const { return adjustInterstitialAttemptEvent.value_or(""); }
  std::string AdjustInterstitialShowEvent() const { return adjustInterstitialShowEvent.value_or(""); }
  std::string AdjustRewardedShowEvent() const { return adjustRewardedShowEvent.value_or(""); }
  std::string AdjustPaymentInitEventToken() const { return adjustPaymentInitEvent.value_or(""); }
  std::string AdjustGiftEventToken() const { return adjustGiftEvent.value_or(""); }
  float MinClientVersion() const { return minClientVersion; }
  std::string AppStoreId() const { return appStoreId.value_or(""); }
  bool TrackProgress() const { return trackProgress; }
  bool PushEnabled() const { return pushEnabled; }
  bool LiveTuneEnabled() const { return liveTuneEnabled; }
  bool SubscriptionEnabled() const { return subscriptionEnabled; }
  bool LeaderboardEnabled() const { return leaderboardEnabled; }
  bool LegacyMarketingEnabled() const { return legacyMarketingEnabled; }

  // Reads a "gameSettings" object. Unknown keys are ignored, a missing or null field keeps its
  // empty value; a field of the wrong kind makes the whole object unreadable (nothing, with the
  // reason in `why`). Texts also take numbers (store ids can be numeric), switches also 0 and 1.
  static std::optional<ZorGmGameSettings> FromJson(const nlohmann::json& object, std::string* why = nullptr);
  // The same from the JSON text of the object.
  static std::optional<ZorGmGameSettings> FromJsonText(std::string_view text, std::string* why = nullptr);

  // Merges an answer's settings: the event texts and the store id when the answer has one (not
  // empty), the minimum client version when it is not zero, the switches always;
  // PersistentProgressEnabled never.
  void CopyFrom(const ZorGmGameSettings& other);
};

}  // namespace ZorbitGM
