#pragma once
// The GM session configuration: device facts, the persisted identity and attribution values, and
// the A-B test assignment of the session.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/log/ZorLog.h"
#include "platform/core/Event.h"

namespace ZorbitGM {

class ZorGmConfig {
 public:
  // Raised when a usable advertising id was obtained.
  static inline platform::Event<> AdvertisingIdReceived;

  int32_t GameId = 0;
  // Sent only as a form field; never written to a log.
  std::string SecretKey;
  bool IsAdvertisingIdReceived = false;
  std::string DeviceId;
  std::string DeviceModel;
  std::string DeviceOs;
  std::string Language;
  bool IsFirstSession = false;
  int32_t AbTestId = 0;
  int32_t AbTestGroup = 0;
  ZorbitLog::ZorLog Log{"ZorGmConfig", ZorbitLog::DebugLevels::Debug};

  ZorGmConfig(int32_t gameId, std::string secretKey);

  // Backed by the preferences store; an absent key reads as empty.
  std::string AdvertisingId() const;
  void SetAdvertisingId(const std::string& value);
  std::string ConversionData() const;
  void SetConversionData(const std::string& value);
  std::string RefSource() const;
  void SetRefSource(const std::string& value);
  std::string RefCampaign() const;
  void SetRefCampaign(const std::string& value);
  std::string RefAdGroup() const;
  void SetRefAdGroup(const std::string& value);
  std::string RefCreative() const;
  void SetRefCreative(const std::string& value);
  std::string PushToken() const;
  void SetPushToken(const std::string& value);
  bool IsAttributionUpdated() const;
  void SetIsAttributionUpdated(bool value);
  bool IsPushTokenSent() const;
  void SetIsPushTokenSent(bool value);
  bool IsAdvertisingIdUpdated() const;
  void SetIsAdvertisingIdUpdated(bool value);
  std::string SavedDeviceId() const;
  void SetSavedDeviceId(const std::string& value);
  // Dates as UTC milliseconds since the epoch; UTC now when absent or unreadable.
  int64_t InitialLaunchTime() const;
  void SetInitialLaunchTime(int64_t utcMs);
  int64_t LastActiveAt() const;
  void SetLastActiveAt(int64_t utcMs);

  // 1 on iPhone, 2 on Android, else ZorGm::SimulatePlatform.
  int32_t PlatformId() const;
  int32_t Environment() const { return 3; }
  // The application's version as a number: "1.4" gives 1.4; a longer version ("1.4.2") is read
  // by its first two parts; 0 when it does not start with a number.
  float ClientVersion() const;
  // The device's culture name (en-US).
  std::string Locale() const;
  // Whole days from the initial launch to now.
  int32_t UserAge() const;
  std::string GetNonEmptyRefSource() const;

  // Runs the advertising-id query again.
  void GetAdvertisingId();

  // The stored date form: the "en-GB" long date ("05 March 2026", no time of day), and its
  // lenient reading (day month year with an English month name, or ISO-8601); nothing when the
  // text does not read as a date.
  static std::string FormatLongDate(int64_t utcMs);
  static std::optional<int64_t> ParseLongDate(std::string_view text);
  // The version text as ClientVersion reads it.
  static float VersionNumber(std::string_view version);

  static constexpr const char* kAdvertisingIdKey = "gmAdvertisingId";
  static constexpr const char* kDeviceIdKey = "gmDeviceId";
  static constexpr const char* kFirstTimeKey = "gmIsFirstTime";
  static constexpr const char* kInitialLaunchTimeKey = "gmInitialLaunchTime";
  static constexpr const char* kLastActiveAtKey = "gmLastActiveAt";
  static constexpr const char* kAdvertisingIdUpdatedKey = "gmAdvertisingIdUpdated";
};

}  // namespace ZorbitGM
