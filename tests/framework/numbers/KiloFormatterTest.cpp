/*
 * Pins down the exact texts and numbers of three small helpers. The amount tests run inside a
 * fixture that holds a comma-decimal locale, and they expect a point in the text all the same, so
 * formatting that follows the global locale fails them. Percent and clamp checks need no locale
 * and stand as plain tests.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <limits>

#include "support/CommaLocale.h"
#include "framework/numbers/KiloFormatter.h"
#include "framework/numbers/NumberExtensions.h"
#include "framework/numbers/PercentHelper.h"

using CpiTemplate::Game::Scripts::Helpers::PercentHelper;
using Game::Scripts::Helpers::NumberExtensions;
using Game::Scripts::Helpers::Extensions::KiloFormatter;

namespace {

class KiloFormatterTest : public ::testing::Test {
 protected:
  // As a fixture member this is built before a test body starts and destroyed after it ends, so
  // the changed culture lasts for one test at a time.
  testsupport::CommaLocale locale_;
};

TEST_F(KiloFormatterTest, LocaleReallyUsesCommaDecimals) {
  // The C++ global locale always has comma decimals here; the C locale too where German is installed.
  std::ostringstream stream;
  stream << 1.5;
  EXPECT_EQ(stream.str(), "1,5");
}

TEST_F(KiloFormatterTest, ThirtyTwoBitAmounts) {
  struct Case {
    int32_t n;
    const char* text;
  };
  // Below 10000 the point groups thousands (1234 gives "1.234"); from 10000 on it marks one
  // decimal, which is cut, not rounded: 10990 is 10.99K and gives "10.9K". A zero decimal is
  // dropped. The smallest int32 has no positive counterpart in 32 bits, so its sign cannot be
  // removed by plain negation.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1234, "1.234"},
      {9999, "9.999"},
      {10000, "10K"},
      {10990, "10.9K"},
      {12345, "12.3K"},
      {999999, "999.9K"},
      {1000000, "1M"},
      {1999999, "1.9M"},
      {999999999, "999.9M"},
      {1000000000, "1B"},
      {2147483647, "2.1B"},
      {-1, "-1"},
      {-1234, "-1.234"},
      {-9999, "-9.999"},
      {-10000, "-10K"},
      {-12345, "-12.3K"},
      {-1999999, "-1.9M"},
      {std::numeric_limits<int32_t>::min(), "-2.1B"},
  };
  for (const Case& c : cases) EXPECT_EQ(KiloFormatter::KiloFormat(c.n), c.text) << c.n;
}

TEST_F(KiloFormatterTest, SixtyFourBitAmountsAddTrillions) {
  struct Case {
    int64_t n;
    const char* text;
  };
  // Trillions are the last unit, so larger amounts only gain digits before the T, without
  // grouping: "1234.5T".
  const Case cases[] = {
      {0, "0"},
      {9999, "9.999"},
      {10990, "10.9K"},
      {2147483647, "2.1B"},
      {999'999'999'999, "999.9B"},
      {1'000'000'000'000, "1T"},
      {1'234'567'890'123'456, "1234.5T"},
      {-1'000'000'000'000, "-1T"},
      {std::numeric_limits<int64_t>::max(), "9223372T"},
      {std::numeric_limits<int64_t>::min(), "-9223372T"},
  };
  for (const Case& c : cases) EXPECT_EQ(KiloFormatter::KiloFormat(c.n), c.text) << c.n;
}

TEST(PercentHelperTest, EndsMapToZeroAndHundredAndInvert) {
  struct Range {
    float min, max;
  };
  for (Range r : {Range{0, 10}, Range{2, 7}, Range{-4, 4}, Range{10, 0}}) {
    EXPECT_FLOAT_EQ(PercentHelper::GetPercent(r.min, r.min, r.max), 0.0f);
    EXPECT_FLOAT_EQ(PercentHelper::GetPercent(r.max, r.min, r.max), 100.0f);
    // With the range {10, 0} the last input is 11.3, outside the range; it maps to -13 percent and
    // must come back as 11.3, so neither direction may clamp.
    for (float input : {r.min, r.max, (r.min + r.max) / 2, r.min + 1.3f}) {
      float percent = PercentHelper::GetPercent(input, r.min, r.max);
      EXPECT_NEAR(PercentHelper::GetValueFromPercent(percent, r.min, r.max), input, 1e-5f);
    }
    EXPECT_FLOAT_EQ(PercentHelper::GetValueFromPercent(50, r.min, r.max), (r.min + r.max) / 2);
  }
}

TEST(NumberExtensionsTest, ClampTakesTheEdgesInEitherOrder) {
  EXPECT_EQ(NumberExtensions::Clamp(5, 0, 3), 3);
  EXPECT_EQ(NumberExtensions::Clamp(5, 3, 0), 3);
  EXPECT_EQ(NumberExtensions::Clamp(-1, 3, 0), 0);
  EXPECT_EQ(NumberExtensions::Clamp(2, 3, 0), 2);
  EXPECT_FLOAT_EQ(NumberExtensions::Clamp(0.5f, 1.0f, -1.0f), 0.5f);
}

}  // namespace
