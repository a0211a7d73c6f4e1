/*
 * Checks three independent helpers: which device id is reported, how Unix timestamps become
 * millisecond times, and how an ad format is picked from free text. The device test works on the
 * shared preferences store, so it resets the store before and after; the other two pass values in
 * and compare results.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/device/AdFormatExtensions.h"
#include "framework/device/DateTimeExtensions.h"
#include "framework/device/DeviceUtility.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"

using ZorbitUtils::DateTimeExtensions;
using ZorbitUtils::DeviceUtility;
using ZorbitUtils::Extensions::AdFormatExtensions;
using ZorbitUtils::Models::AdFormat;

namespace {

TEST(DeviceUtilityTest, DeviceIdIsTheSavedGmIdElseThePlatformId) {
  platform::Prefs::Reset();
  std::string platformId = DeviceUtility::GetDeviceUniqueId();
  EXPECT_TRUE(platform::Device::IsUuid(platformId));
  EXPECT_EQ(DeviceUtility::DeviceUniqueId(), platformId);
  EXPECT_FALSE(platform::Prefs::Instance().HasKey(DeviceUtility::SavedDeviceIdKey));  // not stored here

  platform::Prefs::Instance().SetString(DeviceUtility::SavedDeviceIdKey, "");
  EXPECT_EQ(DeviceUtility::DeviceUniqueId(), platformId);
  platform::Prefs::Instance().SetString(DeviceUtility::SavedDeviceIdKey, "server-known-id");
  EXPECT_EQ(DeviceUtility::DeviceUniqueId(), "server-known-id");
  // The saved id changes DeviceUniqueId alone; GetDeviceUniqueId goes on returning the platform's
  // id.
  EXPECT_EQ(DeviceUtility::GetDeviceUniqueId(), platformId);
  EXPECT_EQ(DeviceUtility::GetDeviceOs(), platform::Device::OperatingSystem());
  EXPECT_EQ(DeviceUtility::GetDeviceModel(), platform::Device::Model());
  platform::Prefs::Reset();
}

// The argument's type chooses the unit: int32_t is taken as seconds and multiplied by 1000,
// int64_t is taken as milliseconds already. The explicit types in these calls are therefore part
// of the test. Zero and negative input give MinValue, not the 1970 epoch.
TEST(DateTimeExtensionsTest, UnixTimestamps) {
  EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(int32_t{0}), DateTimeExtensions::MinValue);
  EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(int32_t{-5}), DateTimeExtensions::MinValue);
  EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(int64_t{0}), DateTimeExtensions::MinValue);
  EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(int64_t{1000}), 1000);
  EXPECT_EQ(platform::Clock::FormatIsoUtc(DateTimeExtensions::FromUnixTimestamp(int64_t{1000}) / 1000),
            "1970-01-01T00:00:01Z");
  // The product, 2147483647000, does not fit in 32 bits, so the conversion has to widen before it
  // multiplies.
  EXPECT_EQ(DateTimeExtensions::FromUnixTimestamp(int32_t{2147483647}), int64_t{2147483647} * 1000);
  EXPECT_EQ(platform::Clock::FormatIsoUtc(DateTimeExtensions::MinValue / 1000), "0001-01-01T00:00:00Z");
}

// Matching looks for a word anywhere in the text, so "mrec_banner_320" is a banner. The order of
// the tests matters: "rewarded_interstitial" contains two known words, and interstitial is tried
// before rewarded.
TEST(AdFormatExtensionsTest, FirstMatchingWordWinsCaseSensitive) {
  struct Case {
    const char* text;
    AdFormat format;
  };
  const Case cases[] = {
      {"banner", AdFormat::Banner},
      {"mrec_banner_320", AdFormat::Banner},
      {"interstitial", AdFormat::Interstitial},
      {"rewarded_interstitial", AdFormat::Interstitial},  // the earlier test wins
      {"rewarded_video", AdFormat::RewardedVideo},
      {"Banner", AdFormat::None},
      {"REWARDED", AdFormat::None},
      {"", AdFormat::None},
      {"native", AdFormat::None},
  };
  for (const Case& c : cases) EXPECT_EQ(AdFormatExtensions::ToAdFormat(c.text), c.format) << c.text;
}

}  // namespace
