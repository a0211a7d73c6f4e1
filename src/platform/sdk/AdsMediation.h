#pragma once
// The ads-mediation SDK of this platform: banners, interstitials and rewarded videos, with
// placeholder ads in place of a network. It offers the calls and callbacks a game of this
// platform makes and expects:
//
// - init per ad unit kind; a RewardedVideo init starts fetching videos, and the SDK refills them
//   by itself after every show; availability is announced through onRewardedAvailabilityChanged;
// - a loaded banner shows itself; error codes 509 and 606 mean "no fill", others are failures;
// - every callback is delivered through the main-thread queue, never inside the causing call;
// - every show of an ad sends one impression to the impression callback.
//
// Outcomes per format come from the "ads" object of the settings file, or from a test through
// SetOutcome:
//   "ads": { "banner": {...}, "interstitial": {...}, "rewarded": {...} }, each with
//   "load": "fill" | "noFill" | "fail", "code": error code, "delay": seconds until the answer,
//   "showFails": bool, "length": seconds of a full-screen ad, "closeAfter": seconds until the
//   player closes it early (no reward), "reward": bool, "rewardAfterClose": bool,
//   "pauseApp": bool (the app is paused while a full-screen ad is up), "impression": bool,
//   "revenue": number (null: none), "network", "instance", "country", "placement": texts.
// Defaults: every format fills after 1 s, full-screen ads last 5 s and reward, each show sends an
// impression with a revenue. A section that cannot be read is a log line and the defaults.
//
// The SDK keeps a journal of every call and delivered callback (name, arguments, real seconds
// since start) that tests read, and appends the same entries as JSON lines to "ads.jsonl" in the
// data folder (platform::DataDir()) when there is one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"

namespace platform::sdk {

enum class AdUnitKind : int32_t { Banner = 0, RewardedVideo = 1, Interstitial = 2 };
const char* ToString(AdUnitKind kind);  // "BANNER", "REWARDED_VIDEO", "INTERSTITIAL"

enum class BannerSize : int32_t { Standard = 0 };
enum class BannerPosition : int32_t { Bottom = 0, Top = 1 };

struct AdError {
  std::string description;
  int32_t code = 0;
};

// One impression as the SDK reports it.
struct ImpressionRecord {
  std::string adUnit;
  std::string adNetwork;
  std::optional<double> revenue;
  std::string instanceName;
  std::string country;
  std::string placement;
  std::string encryptedCPM;
  std::string ToString() const;
};

// What the placeholder network does for one format.
struct AdsOutcome {
  enum class Load { Fill, NoFill, Fail };
  Load load = Load::Fill;
  int32_t code = 0;  // 0: 509 for no fill, 520 for a failure
  double delay = 1.0;
  bool showFails = false;
  double length = 5.0;
  double closeAfter = -1;  // < 0: the ad runs its length
  bool reward = true;
  bool rewardAfterClose = false;
  bool pauseApp = false;
  bool impression = true;
  std::optional<double> revenue = 0.0125;
  std::string network = "placeholder";
  std::string instance = "Placeholder Bidding";
  std::string country = "DE";
  std::string placement = "DefaultPlacement";

  int32_t ErrorCode() const { return code != 0 ? code : (load == Load::NoFill ? 509 : 520); }
  // Reads a settings section; false (and `error` set) when it cannot be read.
  static bool FromJson(const nlohmann::json& section, AdsOutcome& out, std::string& error);
};

// The full-screen ad on screen, for the window's placeholder.
struct FullScreenAd {
  bool active = false;
  AdUnitKind kind = AdUnitKind::Interstitial;
  double shownAt = 0;
  double length = 0;
};

class AdsMediation {
 public:
  // The name of this mediation platform, as measurement SDKs are told it.
  static constexpr const char* PlatformName = "ColonyAds";

  struct JournalEntry {
    std::string name;
    nlohmann::json arguments;  // an array
    double t = 0;              // real seconds since start
  };

  // --- calls ---
  static void Init(const std::string& appKey, AdUnitKind kind);
  static void SetAdaptersDebug(bool enabled);
  static void SetImpressionDataCallback(std::function<void(const ImpressionRecord&)> callback);
  static void ClearImpressionDataCallback();
  static void SetUserId(const std::string& userId);
  static void SetConsent(bool consent);
  static void SetMetaData(const std::string& key, const std::string& value);
  static void LoadBanner(BannerSize size, BannerPosition position);
  static void DisplayBanner();
  static void HideBanner();
  static void LoadInterstitial();
  static bool IsInterstitialReady();
  static void ShowInterstitial();
  static bool IsRewardedVideoAvailable();
  static void ShowRewardedVideo();
  static void OnApplicationPause(bool paused);
  static void ValidateIntegration();

  // --- callbacks (subscribe and unsubscribe one by one) ---
  static inline Event<> onBannerLoaded;
  static inline Event<AdError> onBannerLoadFailed;
  static inline Event<> onInterstitialReady;
  static inline Event<AdError> onInterstitialLoadFailed;
  static inline Event<> onInterstitialShowSucceeded;
  static inline Event<AdError> onInterstitialShowFailed;
  static inline Event<> onInterstitialClosed;
  static inline Event<> onRewardedOpened;
  static inline Event<bool> onRewardedAvailabilityChanged;
  static inline Event<> onRewardedClosed;
  static inline Event<AdError> onRewardedShowFailed;
  static inline Event<> onRewardedClicked;
  static inline Event<> onRewarded;

  // --- controls for tests and the window ---
  // Outcomes by format (Banner, Interstitial, RewardedVideo); read from the settings at first use.
  static void SetOutcome(AdUnitKind kind, const AdsOutcome& outcome);
  static AdsOutcome Outcome(AdUnitKind kind);
  // Announces rewarded availability now (through the queue), as a network would.
  static void SetRewardedAvailable(bool available);
  // Sends one impression of the given unit ("banner", "interstitial", "rewarded_video").
  static void EmitImpression(const ImpressionRecord& record);
  // The player presses "Close" on the full-screen ad: it closes without a reward.
  static void CloseFullScreenAd();
  static bool IsBannerVisible();
  static bool IsBannerLoaded();
  static bool IsInitialized(AdUnitKind kind);
  static const FullScreenAd& CurrentFullScreenAd();
  static const std::vector<JournalEntry>& Journal();
  // The journal's names in order, optionally only those equal to `name`.
  static std::vector<std::string> JournalNames();
  static std::vector<JournalEntry> JournalOf(const std::string& name);
  static void ClearJournal();
  // Back to a fresh SDK (also registered with the scene's reset).
  static void Reset();

 private:
  static void Record(const std::string& name, nlohmann::json arguments);
};

}  // namespace platform::sdk
