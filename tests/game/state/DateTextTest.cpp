// The stored date form: one UTC text with seconds that reads back to the same second.

#include <gtest/gtest.h>

#include "game/state/DateText.h"

namespace {

using namespace std::chrono;
using Game::Scripts::Models::FormatUtcDateTime;
using Game::Scripts::Models::ParseUtcDateTime;

// Runs a table of times through the formatter and the parser and expects both to meet at the same
// second. The rows take in a leap day, a time before 1970 and year 1. The second test gives the
// parser near misses that must yield no value.
TEST(DateTextTest, FormatsWholeUtcSecondsAndReadsThemBack) {
  struct Case {
    sys_seconds time;
    const char* text;
  };
  const Case cases[] = {
      {sys_days(year(2026) / December / 26) + hours(11) + minutes(41) + seconds(28), "2026-12-26T11:41:28Z"},
      {sys_days(year(1970) / January / 1), "1970-01-01T00:00:00Z"},
      {sys_days(year(2024) / February / 29) + hours(23) + minutes(59) + seconds(59), "2024-02-29T23:59:59Z"},
      {sys_days(year(1) / January / 1), "0001-01-01T00:00:00Z"},
      {sys_days(year(1960) / June / 5) + hours(1), "1960-06-05T01:00:00Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatUtcDateTime(c.time), c.text);
    EXPECT_EQ(ParseUtcDateTime(c.text), c.time) << c.text;
  }
  // Year 12000 has no four-digit form, so the formatter stops at the last second of 9999. This is
  // checked outside the loop because the text cannot read back to the time given.
  EXPECT_EQ(FormatUtcDateTime(sys_days(year(12000) / 1 / 1)), "9999-12-31T23:59:59Z");
}

TEST(DateTextTest, AnythingButTheExactFormIsRefused) {
  // Some rows have the right shape and fail on value, such as February 30, hour 24 and second 60;
  // "2O26" has a letter O, and "+026" a sign that a lenient number reader would take.
  for (const char* text : {"", "2026-12-26", "2026-12-26 11:41:28Z", "2026-12-26T11:41:28", "2026-12-26T11:41:28+00:00",
                           "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z", "2026-12-26T24:00:00Z", "2026-12-26T11:60:00Z",
                           "2026-12-26T11:41:60Z", "0000-01-01T00:00:00Z", "2O26-12-26T11:41:28Z", "12/26/2026 11:41:28 AM",
                           "+026-12-26T11:41:28Z"})
    EXPECT_FALSE(ParseUtcDateTime(text)) << text;
}

}  // namespace
