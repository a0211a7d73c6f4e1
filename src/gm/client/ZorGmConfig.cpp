/*
 * Collects the device facts once, when the object is built, and keeps the identity, attribution
 * and date values in the preferences store. The accessors hold no copy of their own: each getter
 * reads the store and each setter writes it, so separate config objects share these values and
 * they outlive the session. Dates are stored as text with no time of day, through FormatLongDate
 * and ParseLongDate, so whatever is computed from them, such as UserAge, counts from midnight UTC.
 * The constructor settles the device id and the first-session mark before it asks for the
 * advertising id.
 */
#include "gm/client/ZorGmConfig.h"

#include <array>
#include <limits>

#include "framework/device/DeviceUtility.h"
#include "gm/client/ZorGm.h"
#include "platform/core/NumberText.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"

namespace ZorbitGM {
namespace {

// The order matters: ParseLongDate takes index + 1 as the month number and the first three letters
// as the short name.
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
constexpr int64_t kDayMs = 86'400'000;

platform::PrefsStore& Prefs() { return platform::Prefs::Instance(); }

std::string Text(const char* key) { return Prefs().GetString(key); }
void SetText(const char* key, const std::string& value) { Prefs().SetString(key, value); }
// Only a stored 1 reads as true; an absent key or another number is false.
bool Flag(const char* key) { return Prefs().GetInt(key, 0) == 1; }
void SetFlag(const char* key, bool value) { Prefs().SetInt(key, value ? 1 : 0); }

// The fallback is not written back, so a missing or unreadable date moves with the clock on each
// read, and UserAge then stays 0.
int64_t DateOr(const char* key) {
  if (Prefs().HasKey(key))
    if (auto ms = ZorGmConfig::ParseLongDate(Prefs().GetString(key))) return *ms;
  return platform::Clock::UtcNowMs();
}

}  // namespace

ZorGmConfig::ZorGmConfig(int32_t gameId, std::string secretKey) : GameId(gameId), SecretKey(std::move(secretKey)) {
  // The saved id wins over the device's current one, so the identity sent stays the same even if
  // the device later reports another id.
  DeviceId = SavedDeviceId();
  if (DeviceId.empty()) {
    DeviceId = ZorbitUtils::DeviceUtility::GetDeviceUniqueId();
    SetSavedDeviceId(DeviceId);
  }
  Language = platform::Device::SystemLanguage();
  DeviceModel = ZorbitUtils::DeviceUtility::GetDeviceModel();
  DeviceOs = ZorbitUtils::DeviceUtility::GetDeviceOs();
  // The presence of the key is the mark, not its value, which is 0. Only the config that writes it
  // sees a first session; a second one built in the same run already gets false.
  if (Prefs().HasKey(kFirstTimeKey)) {
    IsFirstSession = false;
  } else {
    IsFirstSession = true;
    Prefs().SetInt(kFirstTimeKey, 0);
    SetInitialLaunchTime(platform::Clock::UtcNowMs());
  }
  // This can raise AdvertisingIdReceived while the object is still being built, so a handler that
  // must hear this first query has to subscribe before construction.
  GetAdvertisingId();
}

std::string ZorGmConfig::AdvertisingId() const { return Text(kAdvertisingIdKey); }
void ZorGmConfig::SetAdvertisingId(const std::string& v) { SetText(kAdvertisingIdKey, v); }
std::string ZorGmConfig::ConversionData() const { return Text("gmConversionData"); }
void ZorGmConfig::SetConversionData(const std::string& v) { SetText("gmConversionData", v); }
std::string ZorGmConfig::RefSource() const { return Text("gmRefSource"); }
void ZorGmConfig::SetRefSource(const std::string& v) { SetText("gmRefSource", v); }
std::string ZorGmConfig::RefCampaign() const { return Text("gmRefCampaign"); }
void ZorGmConfig::SetRefCampaign(const std::string& v) { SetText("gmRefCampaign", v); }
std::string ZorGmConfig::RefAdGroup() const { return Text("gmRefAdGroup"); }
void ZorGmConfig::SetRefAdGroup(const std::string& v) { SetText("gmRefAdGroup", v); }
std::string ZorGmConfig::RefCreative() const { return Text("gmRefCreative"); }
void ZorGmConfig::SetRefCreative(const std::string& v) { SetText("gmRefCreative", v); }
std::string ZorGmConfig::PushToken() const { return Text("gmPushToken"); }
void ZorGmConfig::SetPushToken(const std::string& v) { SetText("gmPushToken", v); }
bool ZorGmConfig::IsAttributionUpdated() const { return Flag("gmIsAttributionUpdated"); }
void ZorGmConfig::SetIsAttributionUpdated(bool v) { SetFlag("gmIsAttributionUpdated", v); }
bool ZorGmConfig::IsPushTokenSent() const { return Flag("gmIsPushTokenSent"); }
void ZorGmConfig::SetIsPushTokenSent(bool v) { SetFlag("gmIsPushTokenSent", v); }
bool ZorGmConfig::IsAdvertisingIdUpdated() const { return Flag(kAdvertisingIdUpdatedKey); }
void ZorGmConfig::SetIsAdvertisingIdUpdated(bool v) { SetFlag(kAdvertisingIdUpdatedKey, v); }
std::string ZorGmConfig::SavedDeviceId() const { return Text(kDeviceIdKey); }
void ZorGmConfig::SetSavedDeviceId(const std::string& v) { SetText(kDeviceIdKey, v); }
int64_t ZorGmConfig::InitialLaunchTime() const { return DateOr(kInitialLaunchTimeKey); }
void ZorGmConfig::SetInitialLaunchTime(int64_t ms) { SetText(kInitialLaunchTimeKey, FormatLongDate(ms)); }
int64_t ZorGmConfig::LastActiveAt() const { return DateOr(kLastActiveAtKey); }
void ZorGmConfig::SetLastActiveAt(int64_t ms) { SetText(kLastActiveAtKey, FormatLongDate(ms)); }

int32_t ZorGmConfig::PlatformId() const {
  switch (platform::Device::Platform()) {
    case platform::DevicePlatform::IPhone: return 1;
    case platform::DevicePlatform::Android: return 2;
    default: return ZorGm::SimulatePlatform;
  }
}

float ZorGmConfig::VersionNumber(std::string_view version) {
  // "1.4.2" has dots at 1 and 3, so the first three characters, "1.4", are parsed. With fewer than
  // two dots `second` is npos and the whole text is used.
  size_t first = version.find('.');
  size_t second = first == std::string_view::npos ? first : version.find('.', first + 1);
  return platform::NumberText::ParseFloat(version.substr(0, second)).value_or(0.0f);
}

float ZorGmConfig::ClientVersion() const { return VersionNumber(platform::Device::ApplicationVersion()); }

std::string ZorGmConfig::Locale() const { return platform::Device::CultureName(); }

// The launch date reads back as midnight, so days change at midnight UTC: a first launch at 23:00
// on 5 March gives 1 at 01:00 on 6 March. A device clock set back by a day or more gives a
// negative age.
int32_t ZorGmConfig::UserAge() const {
  const int64_t days = (platform::Clock::UtcNowMs() - InitialLaunchTime()) / kDayMs;  // truncated toward zero
  // Limited before the cast, so that a far-off stored date cannot wrap to an unrelated number.
  if (days > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (days < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(days);
}

std::string ZorGmConfig::GetNonEmptyRefSource() const {
  std::string source = RefSource();
  // The substitute exists only in the returned text; RefSource itself still reads as empty.
  return source.empty() ? "Organic" : source;
}

void ZorGmConfig::GetAdvertisingId() {
  std::string error;
  std::optional<std::string> id = platform::Device::AdvertisingId(error);
  // A failed query keeps the id stored by an earlier one and leaves IsAdvertisingIdReceived as it
  // was.
  if (!id) {
    Log.Warning("Failed to fetch Advertising Id for Android. The exception was: " + error);
    return;
  }
  Log.Debug("Advertising Id Received. Id: " + *id + ", TrackingEnabled: True");
  IsAdvertisingIdReceived = true;
  // Here the query counts as answered, but the stored id is emptied and no event is raised.
  if (*id == "00000000-0000-0000-0000-000000000000") {
    SetAdvertisingId("");
    return;
  }
  // Stored before the event, so that handlers can read the new id through AdvertisingId().
  SetAdvertisingId(*id);
  AdvertisingIdReceived.Raise();
}

std::string ZorGmConfig::FormatLongDate(int64_t utcMs) {
  int64_t seconds = utcMs / 1000;
  // Division truncates toward zero, so times before 1970 need one second less: -1 ms gives 0, then
  // -1, which is 31 December 1969 and not 1 January 1970.
  if (utcMs % 1000 < 0) --seconds;
  const platform::Clock::Civil c = platform::Clock::ToCivil(seconds);
  std::string out;
  if (c.day < 10) out += '0';
  out += std::to_string(c.day);
  out += ' ';
  out += kMonths[static_cast<size_t>(c.month - 1)];
  out += ' ';
  std::string year = std::to_string(c.year);
  // Pads the year to four digits, so 45 becomes "0045".
  out += std::string(year.size() < 4 ? 4 - year.size() : 0, '0') + year;
  return out;
}

// ISO text is tried first; the day-month-year form gives midnight UTC of that day. Reading back
// what FormatLongDate wrote therefore returns the start of the day, not the original moment.
std::optional<int64_t> ZorGmConfig::ParseLongDate(std::string_view text) {
  text = platform::NumberText::Trim(text);
  int64_t iso = 0;
  if (platform::Clock::ParseIsoUtc(std::string(text), iso)) return iso * 1000;
  auto pieces = platform::NumberText::Split(text, ' ');
  if (pieces.size() != 3) return std::nullopt;
  auto day = platform::NumberText::ParseInt32(pieces[0]);
  auto year = platform::NumberText::ParseInt32(pieces[2]);
  int month = 0;
  const std::string name = platform::NumberText::ToLowerInvariant(pieces[1]);
  for (size_t i = 0; i < kMonths.size(); ++i) {
    const std::string full = platform::NumberText::ToLowerInvariant(kMonths[i]);
    // Accepts the full name or exactly three letters in either case: "Mar" and "march" match,
    // "Marc" does not.
    if (name == full || (name.size() == 3 && full.compare(0, 3, name) == 0)) month = static_cast<int>(i) + 1;
  }
  // Rejecting month 0 here keeps the kDays index below in range.
  if (!day || !year || month == 0 || *year < 1 || *year > 9999 || *day < 1) return std::nullopt;
  // February has 29 here; the leap-year test on its own rejects the 29th in common years. 1900
  // divides by 100 but not by 400, so "29 February 1900" is refused, while 2000 accepts it.
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
  if (*day > kDays[month - 1] || (month == 2 && *day == 29 && !leap)) return std::nullopt;
  return platform::Clock::FromCivil({*year, month, *day, 0, 0, 0}) * 1000;
}

}  // namespace ZorbitGM
