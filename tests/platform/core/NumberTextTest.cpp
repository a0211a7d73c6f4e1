#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>

#include "support/CommaLocale.h"

namespace {

using platform::NumberText;

TEST(NumberTextTest, GeneralFloatUsesSevenSignificantDigitsAndDotNetExponents) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {2.0f, "2"},
      {1.5f, "1.5"},
      {0.5f, "0.5"},
      {-2.25f, "-2.25"},
      {1.0f / 3.0f, "0.3333333"},
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {0.0001f, "0.0001"},       // the last value written without exponent
      {0.00001f, "1E-05"},       // below 0.0001 the exponent form starts
      {0.000123456f, "0.000123456"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},  // 8 digits do not fit: exponent form
      {123456.75f, "123456.8"},  // exact tie rounds to the even digit
      {123456.25f, "123456.2"},
      {0.99999994f, "0.9999999"},
      {9999999.0f, "9999999"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText::General(c.value), c.text) << "value " << static_cast<double>(c.value);
  }
  EXPECT_EQ(NumberText::General(1234.5678f, 3), "1.23E+03");
  EXPECT_EQ(NumberText::General(0.5, 15), "0.5");
  EXPECT_EQ(NumberText::General(1.0 / 3.0, 15), "0.333333333333333");
  EXPECT_EQ(NumberText::General(1e15, 15), "1E+15");
}

TEST(NumberTextTest, ShortestTextReadsBackToTheSameValue) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.1, "0.1"},
      {0.3, "0.3"},
      {1.0 / 3.0, "0.3333333333333333"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1e10, "10000000000"},
      {5e-324, "5E-324"},
      {1.7976931348623157e308, "1.7976931348623157E+308"},
      {-2.5, "-2.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText::Shortest(c.value), c.text);
  EXPECT_EQ(NumberText::Shortest(0.1f), "0.1");
  EXPECT_EQ(NumberText::Shortest(1e7f), "1E+07");
  EXPECT_EQ(NumberText::Shortest(16777216.0f), "1.6777216E+07");

  std::mt19937_64 random(12345);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    auto back = NumberText::ParseDouble(NumberText::Shortest(value));
    ASSERT_TRUE(back.has_value()) << NumberText::Shortest(value);
    ASSERT_EQ(std::memcmp(&*back, &value, sizeof value), 0) << NumberText::Shortest(value);

    uint32_t fbits = static_cast<uint32_t>(bits >> 32);
    float f;
    std::memcpy(&f, &fbits, sizeof f);
    if (!std::isfinite(f)) continue;
    auto fback = NumberText::ParseFloat(NumberText::Shortest(f));
    ASSERT_TRUE(fback.has_value()) << NumberText::Shortest(f);
    ASSERT_EQ(std::memcmp(&*fback, &f, sizeof f), 0) << NumberText::Shortest(f);
  }
}

TEST(NumberTextTest, FixedPatternsRoundHalfAwayFromZero) {
  struct Case {
    double value;
    int minDecimals, maxDecimals;
    const char* text;
  };
  const Case cases[] = {
      {12.3, 0, 1, "12.3"},     // "0.#"
      {10.0, 0, 1, "10"},       // no point when no digit follows
      {1.25, 0, 1, "1.3"},      // half away from zero
      {-1.25, 0, 1, "-1.3"},
      {0.125, 0, 2, "0.13"},    // "0.##"
      {1.005, 0, 2, "1.01"},    // taken to 15 digits first, so the binary 1.00499.. counts as 1.005
      {999.96, 0, 1, "1000"},   // carry into a new digit
      {0.05, 0, 1, "0.1"},
      {-0.04, 0, 1, "0"},       // no "-0"
      {1e-7, 0, 2, "0"},
      {2.5, 2, 2, "2.50"},      // "0.00"
      {123456789.0, 0, 1, "123456789"},
      {12.346, 0, 2, "12.35"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText::Fixed(c.value, c.minDecimals, c.maxDecimals), c.text) << c.value;
  }
  EXPECT_EQ(NumberText::Fixed(12.35f, 0, 1), "12.4");  // the float's 7 digits read 12.35000
  EXPECT_EQ(NumberText::Fixed(std::nan(""), 0, 1), "NaN");
}

TEST(NumberTextTest, GroupedDigits) {
  EXPECT_EQ(NumberText::Grouped(int64_t{0}), "0");
  EXPECT_EQ(NumberText::Grouped(int64_t{999}), "999");
  EXPECT_EQ(NumberText::Grouped(int64_t{1234}), "1,234");
  EXPECT_EQ(NumberText::Grouped(int64_t{-9999}), "-9,999");
  EXPECT_EQ(NumberText::Grouped(int64_t{1000000}), "1,000,000");
  EXPECT_EQ(NumberText::Grouped(int64_t{1234}, '.'), "1.234");
  EXPECT_EQ(NumberText::Grouped(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
  EXPECT_EQ(NumberText::Grouped(1234.5, 0), "1,235");
  EXPECT_EQ(NumberText::Grouped(999.5, 0), "1,000");
  EXPECT_EQ(NumberText::Grouped(-1234567.891, 2), "-1,234,567.89");
  EXPECT_EQ(NumberText::Int(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(NumberText::Bool(true), "True");
  EXPECT_EQ(NumberText::Bool(false), "False");
}

TEST(NumberTextTest, RoundHalfToEven) {
  struct Case {
    double value;
    int digits;
    double expected;
  };
  const Case cases[] = {
      {2.5, 0, 2.0}, {3.5, 0, 4.0}, {-2.5, 0, -2.0}, {2.4, 0, 2.0}, {2.6, 0, 3.0},
      {0.125, 2, 0.12}, {0.375, 2, 0.38}, {12.3456, 3, 12.346}, {1e17 + 0.0, 2, 1e17},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText::RoundHalfToEven(c.value, c.digits), c.expected) << c.value;
  EXPECT_EQ(NumberText::RoundHalfToEven(2.5f), 2.0f);
  EXPECT_EQ(NumberText::RoundHalfToEven(0.125f, 2), 0.12f);
  EXPECT_EQ(NumberText::RoundHalfToEven(1.5f), 2.0f);
}

TEST(NumberTextTest, ParseInt) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  const Case cases[] = {
      {"42", 42},          {" 42 ", 42},   {"\t5\n", 5},         {"+7", 7},
      {"-12", -12},        {"007", 7},     {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"2147483648", std::nullopt},        {"-2147483649", std::nullopt},
      {"", std::nullopt},  {"  ", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt},
      {"+-1", std::nullopt}, {"--1", std::nullopt}, {"1.0", std::nullopt}, {"1e3", std::nullopt},
      {"0x10", std::nullopt}, {"12a", std::nullopt}, {"1 2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText::ParseInt32(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(NumberText::ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(NumberText::ParseInt64("9223372036854775808"), std::nullopt);
}

TEST(NumberTextTest, ParseFloat) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  const Case cases[] = {
      {"1.5", 1.5f},      {" -0.25 ", -0.25f}, {"+3", 3.0f},       {"1E-05", 1e-5f},
      {"2.5e3", 2500.0f}, {"2.5E+03", 2500.0f}, {".5", 0.5f},      {"5.", 5.0f},
      {"0.3333333", 0.3333333f}, {"3.402823E+38", 3.402823e38f},
      {"1e", std::nullopt}, {"e5", std::nullopt}, {"", std::nullopt}, {".", std::nullopt},
      {"nan", std::nullopt}, {"NaN", std::nullopt}, {"inf", std::nullopt}, {"-Infinity", std::nullopt},
      {"1,5", std::nullopt}, {"1e39", std::nullopt}, {"0x1p3", std::nullopt}, {"--1", std::nullopt},
      {"+-1", std::nullopt}, {"1.5f", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText::ParseFloat(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(NumberText::ParseDouble("1e39"), 1e39);
  EXPECT_EQ(NumberText::ParseDouble("1e309"), std::nullopt);
}

TEST(NumberTextTest, ParseBoolAndSplitAndCase) {
  for (const char* text : {"true", "TRUE", "True", " tRuE\t"}) EXPECT_EQ(NumberText::ParseBool(text), true) << text;
  for (const char* text : {"false", "FALSE", " False "}) EXPECT_EQ(NumberText::ParseBool(text), false) << text;
  for (const char* text : {"", "1", "0", "yes", "truee", "t rue"}) EXPECT_EQ(NumberText::ParseBool(text), std::nullopt) << text;

  using Pieces = std::vector<std::string_view>;
  EXPECT_EQ(NumberText::Split("a,,b,", ','), (Pieces{"a", "b"}));
  EXPECT_EQ(NumberText::Split(",a", ','), (Pieces{"a"}));
  EXPECT_EQ(NumberText::Split("abc", ','), (Pieces{"abc"}));
  EXPECT_EQ(NumberText::Split("", ','), Pieces{});
  EXPECT_EQ(NumberText::Split(",,,", ','), Pieces{});

  EXPECT_EQ(NumberText::ToLowerInvariant("AbC-\xC3\x84"), "abc-\xC3\x84");
  EXPECT_EQ(NumberText::ToUpperInvariant("iI-z"), "II-Z");
}

TEST(NumberTextTest, CommaDecimalGlobalLocaleChangesNothing) {
  testsupport::CommaLocale locale;
  std::ostringstream stream;
  stream.imbue(std::locale());
  stream << 1234.5;
  ASSERT_EQ(stream.str(), "1.234,5");  // the locale is in force for iostreams
  if (locale.CLocaleSwitched()) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
    EXPECT_STREQ(buffer, "0,5");
  }

  EXPECT_EQ(NumberText::General(0.5f), "0.5");
  EXPECT_EQ(NumberText::General(0.00001f), "1E-05");
  EXPECT_EQ(NumberText::Shortest(1234.5), "1234.5");
  EXPECT_EQ(NumberText::Fixed(1234.5, 0, 1), "1234.5");
  EXPECT_EQ(NumberText::Grouped(1234567.25, 2), "1,234,567.25");
  EXPECT_EQ(NumberText::Grouped(int64_t{1234567}), "1,234,567");
  EXPECT_EQ(NumberText::ParseFloat("0.5"), 0.5f);
  EXPECT_EQ(NumberText::ParseDouble("1234.5"), 1234.5);
  EXPECT_EQ(NumberText::ParseFloat("0,5"), std::nullopt);
}

}  // namespace
