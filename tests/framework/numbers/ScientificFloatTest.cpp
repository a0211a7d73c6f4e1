/*
 * Fixes the behaviour of a decimal floating type that stores a float prefix and an int32 power of
 * ten, standing for prefix times 10 to the power. Construction and arithmetic bring the prefix to
 * a size from 1 up to 10, or to zero with power 0, while the setters store what they are given.
 * Results past the largest power saturate and those below the smallest become zero. The text,
 * unit, parsing, conversion and rounding helpers build on that form, and the fixture runs them
 * under a comma locale to show that their texts do not depend on it.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "support/CommaLocale.h"
#include "platform/core/Random.h"
#include "framework/numbers/ScientificFloatExtensions.h"
#include "platform/core/Log.h"

using Plix::FloatingPoint::Extensions;
using Plix::FloatingPoint::ScientificFloat;

namespace {

constexpr int32_t kMaxPower = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinPower = std::numeric_limits<int32_t>::min();

// A value as stored, without normalising (the setters store what they get).
ScientificFloat Raw(float prefix, int32_t power) {
  // The default value is zero. Going through the setters keeps pairs the constructor would change,
  // such as a zero prefix with power 4.
  ScientificFloat v;
  v.SetPrefix(prefix);
  v.SetPower(power);
  return v;
}

// The prefix may differ by 1e-5 but the power must match exactly. A result left at 10E+4 therefore
// does not pass for 1E+5, though both stand for the same number.
void ExpectValue(const ScientificFloat& v, float prefix, int32_t power, const std::string& what) {
  EXPECT_NEAR(v.Prefix(), prefix, 1e-5f) << what;
  EXPECT_EQ(v.Power(), power) << what;
}

class ScientificFloatTest : public ::testing::Test {
 protected:
  testsupport::CommaLocale locale_;
};

TEST_F(ScientificFloatTest, ConstructorNormalisesAndSaturates) {
  struct Case {
    float prefix;
    int32_t power;
    float wantPrefix;
    int32_t wantPower;
  };
  // Each shift of the decimal point is paid for in the power: 123.4 with power 0 moves two places
  // to 1.234 and power 2. At the int32 limits that adjustment has no room, which is where the
  // saturating and zero results come from.
  const Case cases[] = {
      {123.4f, 0, 1.234f, 2},
      {0.05f, 0, 5.0f, -2},
      {0.0f, 7, 0.0f, 0},
      {-123.4f, 5, -1.234f, 7},
      {1000.0f, 0, 1.0f, 3},
      {0.001f, 0, 1.0f, -3},
      {9.99999f, 4, 9.99999f, 4},
      {1.0f, kMinPower, 1.0f, kMinPower},
      {123.4f, kMaxPower, 9.99999f, kMaxPower},   // past the largest power: the largest value
      {-123.4f, kMaxPower, -9.99999f, kMaxPower},
      {0.05f, kMinPower, 0.0f, 0},                // below the smallest power: zero
  };
  for (const Case& c : cases) {
    ScientificFloat v(c.prefix, c.power);
    ExpectValue(v, c.wantPrefix, c.wantPower, std::to_string(c.prefix) + "E" + std::to_string(c.power));
  }
  ScientificFloat tiny(FLT_TRUE_MIN, 0);
  // The smallest positive float is about 1.4E-45. It is subnormal, and normalising must still
  // bring its prefix to at least 1 without losing it to zero.
  EXPECT_EQ(tiny.Power(), -45);
  EXPECT_GE(tiny.Prefix(), 1.0f);
}

TEST_F(ScientificFloatTest, PrefixThatRoundsUpToTenIsRenormalised) {
  // Just below 10 in double is 10 as a float: the prefix must become 1 and the power grow.
  ScientificFloat v = ScientificFloat::Normalised(9.99999999, 4);
  // The power has to be corrected after the narrowing to float, since the double 9.99999999 is
  // still below 10 and only its float form reaches it.
  ExpectValue(v, 1.0f, 5, "9.99999999E+4");
  v = ScientificFloat::Normalised(999.99999999, 0);
  ExpectValue(v, 1.0f, 3, "999.99999999");
}

TEST_F(ScientificFloatTest, NonFiniteOrNoPrefixThrows) {
  EXPECT_THROW(ScientificFloat(std::nanf(""), 0), std::invalid_argument);
  EXPECT_THROW(ScientificFloat(INFINITY, 0), std::invalid_argument);
  // The division names both the rule and its exception type: a zero divisor is a domain error,
  // while a prefix that is not finite is an invalid argument.
  EXPECT_THROW(ScientificFloat(1.0f, 0) / ScientificFloat(), std::domain_error);
}

TEST_F(ScientificFloatTest, Arithmetic) {
  struct Case {
    ScientificFloat a;
    char op;
    ScientificFloat b;
    float prefix;
    int32_t power;
  };
  // Operands are brought to one power before adding: 2.5E+2 counts as 0.25E+3, so 1.5E+3 plus it
  // is 1.75E+3. Sums that reach 10 carry into the power, and a zero result gets power 0. Products
  // add powers and quotients subtract them, so the cases near the int32 limits need a wider type
  // for that step: the largest power minus -5 does not fit in int32.
  const Case cases[] = {
      {{1, 40}, '+', {1, 0}, 1, 40},        // powers more than 30 apart: the greater operand
      {{1, 0}, '+', {-1, 40}, -1, 40},
      {{1, 30}, '+', {1, 0}, 1, 30},        // exactly 30 apart: added
      {{1.5f, 3}, '+', {2.5f, 2}, 1.75f, 3},
      {{9, 0}, '+', {1, 0}, 1, 1},
      {{1, 0}, '+', {-1, 0}, 0, 0},
      {{9, kMaxPower}, '+', {9, kMaxPower}, 9.99999f, kMaxPower},
      {{5, 0}, '-', {7, 0}, -2, 0},
      {{5, 0}, '-', {5, 0}, 0, 0},
      {{1, 40}, '-', {1, 0}, 1, 40},
      {{1, 0}, '-', {1, 40}, -1, 40},
      {{1, 0}, '-', {-1, 40}, 1, 40},
      {{2, 3}, '*', {5, 2}, 1, 6},
      {{3, 0}, '*', {}, 0, 0},
      {{-2, 3}, '*', {4, -1}, -8, 2},
      {{5, kMaxPower}, '*', {5, kMaxPower}, 9.99999f, kMaxPower},
      {{5, kMinPower}, '*', {1, -1}, 0, 0},
      {{1, 0}, '/', {4, 0}, 2.5f, -1},
      {{6, 5}, '/', {2, 2}, 3, 3},
      {{}, '/', {5, 0}, 0, 0},
      {{5, kMaxPower}, '/', {2, -5}, 9.99999f, kMaxPower},
      {{5, kMaxPower}, '/', {2, kMinPower}, 9.99999f, kMaxPower},
      {{2.5f, 1}, '%', {2, 0}, 1, 0},
      {{2.6f, 1}, '%', {2, 0}, 0, 0},       // 26 % 2: the quotient 13 is cut exactly
      {{7, 0}, '%', {2, 0}, 1, 0},
      {{1, 0}, '%', {3, 0}, 1, 0},
  };
  for (const Case& c : cases) {
    ScientificFloat r;
    switch (c.op) {
      case '+': r = c.a + c.b; break;
      case '-': r = c.a - c.b; break;
      case '*': r = c.a * c.b; break;
      case '/': r = c.a / c.b; break;
      case '%': r = c.a % c.b; break;
    }
    // The operands go into the message as text, so a failing row can be told from the others.
    ExpectValue(r, c.prefix, c.power, c.a.ToString() + " " + c.op + " " + c.b.ToString());
  }
}

TEST_F(ScientificFloatTest, ComparisonKeepsItsPowerFirstOrder) {
  struct Case {
    ScientificFloat a, b;
    bool less, equal;
  };
  // Powers are compared first and prefixes only when the powers are equal. So 9E+2 is less than
  // 1E+3 by power alone, and 1.5E+3 against 1.2E+3 is settled by the prefix. Zero carries power 0,
  // which places it above 5E-1.
  const Case cases[] = {
      {{9, 2}, {1, 3}, true, false},
      {{1, 3}, {1, 3}, false, true},
      {{1.5f, 3}, {1.2f, 3}, false, false},
      {{}, {5, -1}, false, false},       // zero orders above positive values below 1
      {{1, 0}, {-1, 5}, true, false},    // negative values order by their power
  };
  for (const Case& c : cases) {
    std::string what = c.a.ToString() + " vs " + c.b.ToString();
    EXPECT_EQ(c.a < c.b, c.less) << what;
    EXPECT_EQ(c.a == c.b, c.equal) << what;
    EXPECT_EQ(c.a != c.b, !c.equal) << what;
    // The remaining operators are derived from the two expected flags, so the six stay consistent
    // with one another for each pair.
    EXPECT_EQ(c.a <= c.b, c.less || c.equal) << what;
    EXPECT_EQ(c.a > c.b, !c.less && !c.equal) << what;
    EXPECT_EQ(c.a >= c.b, !c.less) << what;
  }
  EXPECT_TRUE(ScientificFloat() == Raw(0, 4));  // every zero prefix is equal
  EXPECT_EQ(ScientificFloat::Max({1, 3}, {2, 3}), ScientificFloat(2, 3));
  EXPECT_EQ(ScientificFloat::Min({1, 3}, {2, 3}), ScientificFloat(1, 3));
  // Min follows the same order as the operators, so of zero and 0.5 it returns 0.5. Callers that
  // need the numeric minimum of mixed signs or fractions cannot take it from here.
  EXPECT_EQ(ScientificFloat::Min(ScientificFloat(), {5, -1}), ScientificFloat(5, -1));
}

TEST_F(ScientificFloatTest, TextsUsePointDecimalsUnderACommaLocale) {
  struct Case {
    ScientificFloat v;
    const char* text;
  };
  // The prefix is written with at most six decimals, rounded, and without trailing zeros; the
  // exponent shows its sign even when it is zero or positive.
  const Case cases[] = {
      {{1.5f, 3}, "1.5E+3"},
      {{2.5f, -4}, "2.5E-4"},
      {{}, "0E+0"},
      {{-1.234567f, 10}, "-1.234567E+10"},
      {{1.2345678f, 0}, "1.234568E+0"},
      {ScientificFloat::MaxValue(), "9.99999E+2147483647"},
      {ScientificFloat::MinValue(), "9.99999E-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.v.ToString(), c.text);
}

TEST_F(ScientificFloatTest, Beautify) {
  struct Case {
    ScientificFloat v;
    int32_t places;
    const char* text;
  };
  // The value is scaled to its unit before rounding: 1.23456E+4 is 12.3456 thousand, hence
  // "12.35k". Units start at power 3, so 9.995E+2 gets none even though 999.5 rounds up to
  // "1,000", where the comma is a group mark. A small negative value that rounds to zero loses its
  // minus sign.
  const Case cases[] = {
      {{1.23456f, 4}, 2, "12.35k"},
      {{1.23456f, 4}, 0, "12k"},
      {{1.23456f, 4}, 4, "12.346k"},   // three decimals first, halves to even
      {{-1.23456f, 4}, 2, "-12.35k"},
      {{9.995f, 2}, 2, "1,000"},
      {{1.5f, 3}, 2, "1.5k"},
      {{1, 3}, 2, "1k"},
      {{1.5f, 15}, 2, "1.5aa"},
      {{2.5f, 0}, 2, "3"},             // halves away from zero below a thousand
      {{-2.5f, 0}, 2, "-3"},
      {{4.4f, -2}, 2, "0"},
      {{-4.4f, -2}, 2, "0"},
      {{}, 2, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Extensions::Beautify(c.v, c.places), c.text) << c.v.ToString();
}

TEST_F(ScientificFloatTest, UnitLettersForEveryPower) {
  struct Case {
    int32_t power;
    const char* letters;
  };
  // A unit covers three powers, so 14 still reads "t". From 15 on, (power - 15) / 3 is written in
  // base 26 with a as 0 and at least two letters: 90 gives 25, "az"; 93 gives 26, "ba"; 2040 gives
  // 675, "zz". The next number, 676, is 1 times 26 squared, so it reads "baa" and not "aaa".
  const Case cases[] = {
      {0, ""},      {2, ""},      {3, "k"},     {6, "m"},        {9, "b"},
      {12, "t"},    {14, "t"},    {15, "aa"},   {18, "ab"},      {90, "az"},
      {93, "ba"},   {2040, "zz"}, {2043, "baa"}, {kMaxPower, "ciglozl"},
      {-3, ""},     {kMinPower, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Extensions::PresentationPostFix(c.power), c.letters) << c.power;
}

TEST_F(ScientificFloatTest, ConversionsToBuiltInNumbers) {
  // The float nearest 1.234 is slightly smaller, so multiplying it out in double gives about
  // 1233.99997, which would cut to 1233 as an integer. The exact 1234 expected here requires the
  // conversion to remove that float noise.
  EXPECT_EQ(static_cast<double>(ScientificFloat(1.234f, 3)), 1234.0);
  EXPECT_EQ(static_cast<uint64_t>(ScientificFloat(1.234f, 3)), 1234u);
  EXPECT_DOUBLE_EQ(Extensions::ToDouble(ScientificFloat(1.5f, -1)), 0.15);
  EXPECT_EQ(static_cast<uint64_t>(ScientificFloat(1.5f, -1)), 0u);
  EXPECT_EQ(static_cast<uint64_t>(ScientificFloat(1.5f, 19)), 15000000000000000000u);
  EXPECT_EQ(static_cast<double>(ScientificFloat(-5, 2)), -500.0);
  EXPECT_EQ(static_cast<double>(ScientificFloat(1, -400)), 0.0);

  // The capture starts here, so the exact list below covers only the three failing conversions.
  // They return zero instead of throwing and log one message apiece, in call order; a negative
  // value to an unsigned integer counts as overflow too.
  platform::LogCapture log;
  EXPECT_EQ(static_cast<double>(ScientificFloat(1, 400)), 0.0);
  EXPECT_EQ(static_cast<uint64_t>(ScientificFloat(1.9f, 19)), 0u);
  EXPECT_EQ(static_cast<uint64_t>(ScientificFloat(-5, 2)), 0u);
  EXPECT_EQ(log.Texts(platform::LogChannel::Error),
            (std::vector<std::string>{"1E+400 cannot be converted to double. Overflow",
                                      "1.9E+19 cannot be converted to ulong. Overflow",
                                      "-5E+2 cannot be converted to ulong. Overflow"}));
}

TEST_F(ScientificFloatTest, ConversionsFromBuiltInNumbers) {
  struct Case {
    ScientificFloat v;
    float prefix;
    int32_t power;
  };
  // The source type matters at the bottom end: the smallest positive float and the smallest
  // positive double both become zero. Integers are rounded to seven significant digits, so
  // 2147483647 becomes 2.147484E+9.
  const Case cases[] = {
      {1234.5f, 1.2345f, 3},
      {0.0f, 0, 0},
      {FLT_TRUE_MIN, 0, 0},
      {-0.00025, -2.5f, -4},
      {1e300, 1, 300},
      {DBL_TRUE_MIN, 0, 0},
      {int32_t{2147483647}, 2.147484f, 9},
      {int32_t{-12345}, -1.2345f, 4},
      {int32_t{0}, 0, 0},
      {uint64_t{9999999}, 9.999999f, 6},
      {uint64_t{99999995}, 1, 8},   // seven digits, the carry moves the power
      {std::numeric_limits<uint64_t>::max(), 1.844674f, 19},
  };
  for (const Case& c : cases) ExpectValue(c.v, c.prefix, c.power, c.v.ToString());
  // Twice the smallest float, about 2.8E-45, is kept, so only the very smallest step counts as
  // zero.
  EXPECT_EQ(Extensions::Scientify(2 * FLT_TRUE_MIN).Power(), -45);
  EXPECT_THROW(Extensions::Scientify(std::nan("")), std::invalid_argument);
}

TEST_F(ScientificFloatTest, Parsing) {
  ExpectValue(Extensions::ParseScientificFloat("1234567"), 1.23456f, 6, "1234567");
  ExpectValue(Extensions::ParseScientificFloat("12"), 1.2f, 1, "12");
  ExpectValue(Extensions::ParseScientificFloat("00012"), 1.2f, 1, "00012");
  // This parser takes plain digits only and has no way to report failure: a sign, a point, letters
  // or empty text simply give zero.
  for (const char* zero : {"0", "", "abc", "-12", "1.5"})
    EXPECT_EQ(Extensions::ParseScientificFloat(zero), ScientificFloat()) << zero;

  struct Case {
    const char* text;
    float prefix;
    int32_t power;
  };
  // An exponent is required here, but the prefix need not be normalised: 15e1 becomes 1.5E+2.
  // Either case of the letter and surrounding spaces are accepted.
  const Case good[] = {{"1.5E+3", 1.5f, 3}, {"2.5e-4", 2.5f, -4}, {"0e0", 0, 0}, {"15e1", 1.5f, 2}, {" -3E2 ", -3, 2}};
  for (const Case& c : good) {
    auto v = Extensions::ParseScientificFloatString(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    ExpectValue(*v, c.prefix, c.power, c.text);
  }
  // Failure is an empty optional, so it can be told from a parsed zero. The rejected texts cover a
  // missing or doubled exponent, an empty side, a comma decimal, a prefix that is not a number and
  // an exponent beyond int32.
  for (const char* bad : {"abc", "1.5", "1e2e3", "nane5", "1,5e3", "e5", "1e", "1e99999999999"})
    EXPECT_FALSE(Extensions::ParseScientificFloatString(bad).has_value()) << bad;
  // Comparing with exact equality shows that ToString and this parser are inverses for values
  // whose prefix fits in six decimals.
  for (ScientificFloat v : {ScientificFloat(1.234567f, 12), ScientificFloat(-9.5f, -7), ScientificFloat()})
    EXPECT_EQ(Extensions::ParseScientificFloatString(v.ToString()), v) << v.ToString();
}

TEST_F(ScientificFloatTest, RoundingMutatesInPlaceAndRenormalises) {
  ScientificFloat v(1.23456f, 4);
  int changes = 0;
  v.PropertyChanged.Subscribe([&] { ++changes; });
  ScientificFloat& same = Extensions::Round(v);
  // The returned reference is the argument itself, so the caller's value is already changed and no
  // copy is made.
  EXPECT_EQ(&same, &v);
  ExpectValue(v, 1.235f, 4, "round 1.23456E+4");
  EXPECT_EQ(changes, 1);  // only the prefix changed

  struct Case {
    ScientificFloat v;
    bool floor;
    int32_t digits;
    float prefix;
    int32_t power;
  };
  // The decimals kept are the smaller of the requested digits and the size of the power. With
  // power 1 one decimal remains, giving 1.2; with power -2 two remain, giving 1.23; with power 0
  // none do, so flooring 9.9999 gives 9.
  const Case cases[] = {
      {{9.9996f, 5}, false, 3, 1, 6},   // rounds to 10: renormalised
      {{-9.9996f, 5}, false, 3, -1, 6},
      {{2.5f, 0}, false, 3, 2, 0},      // k = min(3, |0|) = 0, halves to even
      {{3.5f, 0}, false, 3, 4, 0},
      {{1.23456f, 1}, false, 3, 1.2f, 1},
      {{1.23456f, -2}, false, 3, 1.23f, -2},
      {{1.23456f, 4}, true, 3, 1.234f, 4},
      {{9.9999f, 0}, true, 3, 9, 0},
      {{9.9999f, kMaxPower}, false, 3, 9.99999f, kMaxPower},  // no room for the carry: saturates
  };
  for (Case c : cases) {
    // Rounding works on a separate copy because c.v is still needed unchanged for the failure
    // message.
    ScientificFloat r = c.v;
    if (c.floor)
      Extensions::FloorToInt(r, c.digits);
    else
      Extensions::Round(r, c.digits);
    ExpectValue(r, c.prefix, c.power, c.v.ToString());
  }
}

TEST_F(ScientificFloatTest, PropertyChangedOnlyOnRealChanges) {
  ScientificFloat v(1.5f, 3);
  int changes = 0;
  v.PropertyChanged.Subscribe([&] { ++changes; });
  v.SetPrefix(1.5f);
  v.SetPower(3);
  // Listeners hear about a new value, not about a call: storing the same prefix and power is
  // silent. Below, each setter that changes its part notifies once, hence two.
  EXPECT_EQ(changes, 0);
  v.SetPrefix(2.0f);
  v.SetPower(4);
  EXPECT_EQ(changes, 2);
  ScientificFloat copy = v;
  copy.SetPower(9);
  EXPECT_EQ(changes, 2);  // a copy has its own listeners
}

TEST_F(ScientificFloatTest, RandomScalesByAFactorFromTheRange) {
  platform::Random::Shared().Seed(11);
  // The copy has to be made between seeding and the call, so that its first draw equals the one
  // Random uses. The tolerance leaves room for the float prefix of a result in the thousands.
  platform::Random replay = platform::Random::Shared();
  float factor = replay.Range(0.5f, 1.5f);  // [1 - min, max + 1]
  ScientificFloat r = Extensions::Random(ScientificFloat(2, 3), 0.5f, 0.5f);
  EXPECT_NEAR(static_cast<double>(r), 2000.0 * factor, 0.01);
}

}  // namespace
