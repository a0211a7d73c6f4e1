#pragma once
// The attribution SDK of this platform. Calls: setIsDebug, adRevenueStart, setCustomerUserId,
// initSdk(devKey, appId, listener), setCollectAndroidId, startSdk, sendEvent, logAdRevenue;
// sdkDeviceId, parseCallbackString and toJson. After startSdk the listener receives the install's
// conversion data once (or its failure) through the main-thread queue.
//
// Settings ("attribution" object): "conversionData": an object or a text to deliver in place of
// the default, "fail": bool (deliver a failure), "delay": seconds (default 0.5), "deepLink": bool
// (raise deepLinkReceived after the start), "devKey": the developer key. Default conversion data:
// {"af_status":"Organic","af_message":"organic install","is_first_launch":B}, B true only at the
// first start in the data folder. The SDK's device id is a random UUID kept in the data folder.
// The developer key is never journaled or logged. Journal: "attribution.jsonl".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"
#include "platform/sdk/SdkJournal.h"

namespace platform::sdk {

class AttributionListener {
 public:
  virtual ~AttributionListener() = default;
  virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void OnConversionDataFail(const std::string& error) = 0;
  virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

enum class MediationNetwork : int32_t { GoogleAdMob = 1, IronSource = 2, ApplovinMax = 3, Fyber = 4, Custom = 9, ColonyAds = 10 };
const char* ToString(MediationNetwork network);

// Text keys to values; insertion order kept.
using AttributionMap = nlohmann::ordered_json;

class Attribution {
 public:
  static void SetIsDebug(bool enabled);
  static void AdRevenueStart();
  static void SetCustomerUserId(const std::string& id);
  static void InitSdk(const std::string& devKey, const std::string& appId, AttributionListener* listener);
  static void SetCollectAndroidId(bool collect);
  static void StartSdk();
  static void SendEvent(const std::string& name, const std::optional<std::vector<std::pair<std::string, std::string>>>& values);
  static void LogAdRevenue(const std::string& network, MediationNetwork mediation, double revenue,
                           const std::string& currency, const std::vector<std::pair<std::string, std::string>>& values);
  static std::string SdkDeviceId();
  // The text as a map of text, bool and number values; a text that is not a JSON object: a
  // warning and an empty map.
  static AttributionMap ParseCallbackString(const std::string& text);
  static std::string ToJson(const AttributionMap& map);

  static inline Event<> deepLinkReceived;

  // --- controls for tests ---
  static void DeliverConversionData(const std::string& text);
  static void FailConversionData(const std::string& error);
  static void FireDeepLink();
  static void SetSdkDeviceId(const std::string& id);
  static bool IsStarted();
  static SdkJournal& Journal();
  static void Reset();
};

}  // namespace platform::sdk
