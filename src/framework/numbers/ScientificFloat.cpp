/*
 * Does the arithmetic, comparison and conversion of a number held as a float prefix and a power of
 * ten. The operators read the prefixes as doubles, combine them through AddClose or Multiply, and
 * pass the raw pair to Normalised, which settles the prefix range and the power limits. The
 * setters bypass that step, so their callers have to store a normalised pair, on which the
 * power-first comparisons depend.
 */
#include "framework/numbers/ScientificFloat.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "framework/numbers/DecimalDigits.h"
#include "framework/numbers/ScientificFloatExtensions.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

namespace Plix::FloatingPoint {
namespace {

constexpr int64_t kPowerMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kPowerMin = std::numeric_limits<int32_t>::min();
constexpr float kLargestPrefix = 9.99999f;

double Pow10(int64_t exponent) { return std::pow(10.0, static_cast<double>(exponent)); }

// a * 10^exponent without an intermediate overflow or underflow for exponents past +-300.
double Scale(double a, int64_t exponent) {
  // std::pow gives infinity past about 10^308, so a prefix of 5e-310, which needs a factor of
  // 10^310, is multiplied by 1e300 first and by 1e10 after that.
  while (exponent > 300) {
    a *= 1e300;
    exponent -= 300;
  }
  while (exponent < -300) {
    a *= 1e-300;
    exponent += 300;
  }
  return a * Pow10(exponent);
}

// A prefix that overflowed the float range is held at +-9.99.
double ClampPrefix(double prefix) {
  if (prefix >= FLT_MAX) return 9.99;
  if (prefix <= -FLT_MAX) return -9.99;
  return prefix;
}

// The prefix as the decimal number it reads as: 2.4f counts as 2.4, not 2.4000000953674316, so
// 2.5E+1 - 2.4E+1 is 1 and not 0.9999990.
double PrefixValue(float prefix) {
  if (!std::isfinite(prefix)) return prefix;  // only a setter can store one; the clamp takes it
  bool overflow = false;
  return framework::numbers::ToDouble(framework::numbers::ShortestDigits(prefix), 0, overflow);
}

int64_t Distance(int32_t a, int32_t b) {
  // Two 32-bit powers can lie up to 4294967295 apart, so the subtraction needs 64 bits.
  int64_t d = static_cast<int64_t>(a) - b;
  return d < 0 ? -d : d;
}

// Sum of two prefixed values whose powers are at most 30 apart.
ScientificFloat AddClose(float aPrefix, int32_t aPower, float bPrefix, int32_t bPower) {
  // Both values are brought to the lower power before adding: 5E+2 + 7E+1 becomes 50 + 7 = 57 at
  // power 1, and c = 1 turns that into 5.7 at power 2.
  int32_t m = std::min(aPower, bPower);
  double s = ClampPrefix(PrefixValue(aPrefix) * Pow10(static_cast<int64_t>(aPower) - m)) +
             ClampPrefix(PrefixValue(bPrefix) * Pow10(static_cast<int64_t>(bPower) - m));
  // Must come before the logarithm: log10(0) is minus infinity, which cannot be cast to an
  // integer.
  if (s == 0.0) return ScientificFloat();
  int64_t c = static_cast<int64_t>(std::floor(std::log10(std::fabs(s))));
  return ScientificFloat::Normalised(ClampPrefix(s / Pow10(c)), m + c);
}

// The power is 64-bit, so no sum of powers overflows before the result saturates.
ScientificFloat Multiply(double aPrefix, int64_t aPower, double bPrefix, int64_t bPower) {
  // Callers rule out zero prefixes, for which the logarithm is not finite. For 4E+3 * 5E+2, q is
  // 20 and s is 1, giving 2 at power 3 + 2 + 1 = 6.
  double q = aPrefix * bPrefix;
  int64_t s = static_cast<int64_t>(std::trunc(std::log10(std::fabs(q))));
  return ScientificFloat::Normalised(ClampPrefix(q / Pow10(s)), aPower + bPower + s);
}

// The value with its fractional part cut off; zero below 1 in magnitude.
ScientificFloat IntegerPart(const ScientificFloat& value) {
  if (value.Power() < 0) return ScientificFloat();
  framework::numbers::DecimalDigits d = framework::numbers::ShortestDigits(value.Prefix());
  // Counts the digits before the decimal point: 1.234E+2 has 3, so 123 is kept from 1234 and read
  // back as 1.23 at power 2.
  int64_t integerDigits = d.exponent + value.Power() + 1;
  if (d.digits.empty() || integerDigits <= 0) return ScientificFloat();
  if (integerDigits >= static_cast<int64_t>(d.digits.size())) return value;
  std::string kept = d.digits.substr(0, static_cast<size_t>(integerDigits));
  float prefix = platform::NumberText::ParseFloat(framework::numbers::PointText(d.negative, kept)).value_or(0.0f);
  return ScientificFloat::Normalised(prefix, d.exponent + value.Power());
}

}  // namespace

// Brings a finite prefix into [1, 10) and moves the difference into the power: 0.05 at power 2 has
// floor(log10) = -2, so it becomes 5 at power 0. The 64-bit power lets callers pass sums beyond
// the 32-bit limits.
ScientificFloat ScientificFloat::Normalised(double prefix, int64_t power) {
  ScientificFloat out;
  if (prefix == 0.0) return out;
  if (!std::isfinite(prefix)) throw std::invalid_argument("Prefix of a scientific expression must be a finite number!");
  double a = std::fabs(prefix);
  if (a >= 10.0 || a < 1.0) {
    double s = std::floor(std::log10(a));
    power += static_cast<int64_t>(s);
    a = Scale(a, -static_cast<int64_t>(s));
  }
  // log10 may be off by one near a power of ten, and a prefix just below 10 may round up to 10
  // as a float: bring it back into [1, 10).
  if (a >= 10.0) {
    a /= 10.0;
    ++power;
  } else if (a < 1.0) {
    a *= 10.0;
    --power;
  }
  float f = static_cast<float>(a);
  if (f >= 10.0f) {
    f = 1.0f;
    ++power;
  }
  if (f < 1.0f) throw std::invalid_argument("Prefix of a scientific expression should be higher than 1!");
  // Checked last, since the corrections above can still push the power over the limit.
  if (power > kPowerMax) {
    f = kLargestPrefix;
    power = kPowerMax;
  } else if (power < kPowerMin) {
    return out;
  }
  out.prefix_ = prefix < 0 ? -f : f;
  out.power_ = static_cast<int32_t>(power);
  return out;
}

ScientificFloat::ScientificFloat(float prefix, int32_t power) : ScientificFloat(Normalised(prefix, power)) {}

ScientificFloat::ScientificFloat(float value) : ScientificFloat(Extensions::Scientify(value)) {}
ScientificFloat::ScientificFloat(double value) : ScientificFloat(Extensions::Scientify(value)) {}
// The cast selects the signed 64-bit overload; a plain int32_t converts equally well to all four,
// and the call would be ambiguous.
ScientificFloat::ScientificFloat(int32_t value) : ScientificFloat(Extensions::Scientify(static_cast<int64_t>(value))) {}
ScientificFloat::ScientificFloat(uint64_t value) : ScientificFloat(Extensions::Scientify(value)) {}

void ScientificFloat::SetPrefix(float prefix) {
  if (prefix == prefix_) return;
  prefix_ = prefix;
  PropertyChanged.Raise();
}

void ScientificFloat::SetPower(int32_t power) {
  if (power == power_) return;
  power_ = power;
  PropertyChanged.Raise();
}

ScientificFloat ScientificFloat::MaxValue() {
  ScientificFloat v;
  v.prefix_ = kLargestPrefix;
  v.power_ = static_cast<int32_t>(kPowerMax);
  return v;
}

ScientificFloat ScientificFloat::MinValue() {
  ScientificFloat v;
  v.prefix_ = kLargestPrefix;
  v.power_ = static_cast<int32_t>(kPowerMin);
  return v;
}

ScientificFloat ScientificFloat::Max(const ScientificFloat& a, const ScientificFloat& b) { return a > b ? a : b; }
ScientificFloat ScientificFloat::Min(const ScientificFloat& a, const ScientificFloat& b) { return a > b ? b : a; }

ScientificFloat operator+(const ScientificFloat& a, const ScientificFloat& b) {
  // For non-zero operands this far apart, the lower one lies below the digits a float prefix can
  // hold: 1E+40 + 1E+5 stays 1E+40.
  if (Distance(a.power_, b.power_) > 30) return a > b ? a : b;
  return AddClose(a.prefix_, a.power_, b.prefix_, b.power_);
}

ScientificFloat operator-(const ScientificFloat& a, const ScientificFloat& b) {
  if (Distance(a.power_, b.power_) > 30) {
    if (a >= b) return a;
    return ScientificFloat::Normalised(-b.prefix_, b.power_);
  }
  return AddClose(a.prefix_, a.power_, -b.prefix_, b.power_);
}

ScientificFloat operator*(const ScientificFloat& a, const ScientificFloat& b) {
  if (a.prefix_ == 0.0f || b.prefix_ == 0.0f) return ScientificFloat();
  return Multiply(PrefixValue(a.prefix_), a.power_, PrefixValue(b.prefix_), b.power_);
}

ScientificFloat operator/(const ScientificFloat& a, const ScientificFloat& b) {
  // The dividend is tested first, so 0 / 0 gives zero and does not reach the throw.
  if (a.prefix_ == 0.0f) return ScientificFloat();
  if (b.prefix_ == 0.0f) throw std::domain_error("Attempted to divide by zero.");
  // 1 / (p * 10^e) = (10 / p) * 10^(-e - 1), computed with a 64-bit power.
  return Multiply(PrefixValue(a.prefix_), a.power_, 10.0 / PrefixValue(b.prefix_),
                  -static_cast<int64_t>(b.power_) - 1);
}

ScientificFloat operator%(const ScientificFloat& a, const ScientificFloat& b) {
  // The quotient is cut toward zero, so -7 % 3 gives -1 and not 2. For 2.5E+1 % 2E+0, 12.5 is cut
  // to 12, and 25 - 24 leaves 1.
  ScientificFloat q = IntegerPart(a / b);
  return a - b * q;
}

bool operator==(const ScientificFloat& a, const ScientificFloat& b) {
  // A setter can leave a power beside a zero prefix; such values still count as equal.
  if (a.prefix_ == 0.0f && b.prefix_ == 0.0f) return true;
  return a.power_ == b.power_ && a.prefix_ == b.prefix_;
}

bool operator>(const ScientificFloat& a, const ScientificFloat& b) {
  return a.power_ > b.power_ || (a.power_ == b.power_ && a.prefix_ > b.prefix_);
}

bool operator<(const ScientificFloat& a, const ScientificFloat& b) {
  return a.power_ < b.power_ || (a.power_ == b.power_ && a.prefix_ < b.prefix_);
}

bool operator>=(const ScientificFloat& a, const ScientificFloat& b) { return a == b || a > b; }
bool operator<=(const ScientificFloat& a, const ScientificFloat& b) { return a == b || a < b; }

ScientificFloat::operator double() const {
  bool overflow = false;
  double value = framework::numbers::ToDouble(framework::numbers::ShortestDigits(prefix_), power_, overflow);
  if (overflow) platform::Log::Error(ToString() + " cannot be converted to double. Overflow");
  return value;
}

ScientificFloat::operator uint64_t() const {
  framework::numbers::DecimalDigits d = framework::numbers::ShortestDigits(prefix_);
  int64_t integerDigits = d.exponent + power_ + 1;
  // The order of the tests matters: -5E-1 has no integer digits and gives 0 in silence, while
  // -5E+0 goes on to the error line.
  if (d.digits.empty() || integerDigits <= 0) return 0;  // below 1 in magnitude: 0
  // The largest uint64_t has 20 digits, so longer numbers cannot fit; 20-digit ones that are still
  // too large are caught by from_chars below.
  if (d.negative || integerDigits > 20) {
    platform::Log::Error(ToString() + " cannot be converted to ulong. Overflow");
    return 0;
  }
  std::string digits = d.digits;
  // Pads or cuts to the integer part: 1.5E+3 turns 15 into 1500, 1.29E+1 turns 129 into 12.
  digits.resize(static_cast<size_t>(integerDigits), '0');
  uint64_t value = 0;
  auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec != std::errc()) {
    platform::Log::Error(ToString() + " cannot be converted to ulong. Overflow");
    return 0;
  }
  return value;
}

std::string ScientificFloat::ToString() const {
  std::string text = platform::NumberText::General(prefix_, 7);
  text += power_ >= 0 ? "E+" : "E";
  platform::NumberText::AppendInt(text, power_);
  return text;
}

}  // namespace Plix::FloatingPoint
