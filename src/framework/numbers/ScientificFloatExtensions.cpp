/*
 * Turns built-in numbers and texts into the big-number float, and that float into short display
 * text. The conversions from numbers go through decimal text of at most seven significant digits,
 * take the power from the digit count or the exponent, and leave the final range check to the
 * ScientificFloat constructor. Rounding works in place through the setters, so it can raise
 * PropertyChanged on the caller's object. Beautify scales the prefix by the power's remainder
 * modulo 3, and PresentationPostFix names the thousands that are left.
 */
#include "framework/numbers/ScientificFloatExtensions.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <string>
#include <cmath>
#include <stdexcept>

#include "framework/numbers/DecimalDigits.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"

namespace Plix::FloatingPoint {
namespace {

using platform::NumberText;

// Splits an exponent text "d.dddddde+XX" into the big-number float.
ScientificFloat FromExponentText(std::string_view text) {
  size_t e = text.find('e');
  float prefix = NumberText::ParseFloat(text.substr(0, e)).value_or(0.0f);
  int32_t power = NumberText::ParseInt32(text.substr(e + 1)).value_or(0);
  return ScientificFloat(prefix, power);
}

// Expects a magnitude without sign or leading zeros, since the power is the digit count less one:
// 12345678 has power 7 and is rounded to 1.234568.
ScientificFloat ScientifyDigits(bool negative, std::string digits) {
  if (digits == "0") return ScientificFloat();
  int32_t power = static_cast<int32_t>(digits.size()) - 1;
  if (digits.size() > 7) {
    bool up = digits[7] >= '5';
    digits.resize(7);
    // When the kept digits are all 9, the carry runs off the front: 99999996 becomes 1 followed by
    // zeros, and the power rises from 7 to 8.
    if (up && framework::numbers::IncrementDigits(digits)) {
      digits.insert(digits.begin(), '1');
      ++power;
    }
  }
  return ScientificFloat(NumberText::ParseFloat(framework::numbers::PointText(negative, digits)).value_or(0.0f), power);
}

template <class F>
ScientificFloat& RoundWith(ScientificFloat& value, int32_t digits, F round) {
  // No more decimals are kept than the power has places, so 1.23456E+2 with digits = 3 gets k = 2
  // and becomes 1.23E+2, a whole 123. The absolute value is taken in 64 bits because that of the
  // lowest int32_t does not fit 32.
  int64_t k = std::min<int64_t>(digits, std::llabs(static_cast<int64_t>(value.Power())));
  k = std::max<int64_t>(k, 0);
  double scale = std::pow(10.0, static_cast<double>(k));
  double prefix = round(static_cast<double>(value.Prefix()) * scale) / scale;
  // Rounding can lift the prefix to 10: 9.9996E+5 at three decimals becomes 10 and is stored as
  // 1E+6.
  ScientificFloat normal = ScientificFloat::Normalised(prefix, value.Power());
  value.SetPrefix(normal.Prefix());
  value.SetPower(normal.Power());
  return value;
}

// Zero up to the smallest positive value of the type, else its exponent text ("E" format, seven
// significant digits) split into prefix and power.
template <class T>
ScientificFloat ScientifyBinary(T value, T smallest) {
  if (!std::isfinite(value)) throw std::invalid_argument("A scientific expression needs a finite number");
  if (std::fabs(value) <= smallest) return ScientificFloat();
  char buffer[32];
  // Six digits after the point make seven significant ones: 1234.5 is written as 1.234500e+03.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
  return FromExponentText(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

// The float 10^exponent for the small exponents of the display text.
float Pow10f(int32_t exponent) { return static_cast<float>(std::pow(10.0, exponent)); }

}  // namespace

ScientificFloat Extensions::Scientify(float value) { return ScientifyBinary(value, FLT_TRUE_MIN); }
ScientificFloat Extensions::Scientify(double value) { return ScientifyBinary(value, DBL_TRUE_MIN); }

ScientificFloat Extensions::Scientify(int64_t value) {
  // Negating as unsigned also covers the lowest int64_t, whose magnitude has no signed 64-bit
  // form.
  uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return ScientifyDigits(value < 0, std::to_string(magnitude));
}

ScientificFloat Extensions::Scientify(uint64_t value) {
  return ScientifyDigits(false, std::to_string(value));
}

ScientificFloat Extensions::ParseScientificFloat(std::string_view text) {
  if (text.empty() || text == "0") return ScientificFloat();
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return ScientificFloat();
  size_t length = text.size();
  std::optional<float> v = NumberText::ParseFloat(text.substr(0, std::min<size_t>(6, length)));
  if (!v) return ScientificFloat();
  int64_t power = static_cast<int64_t>(length) - 1;
  // Divides by the places of the digits read, not of the whole text: 1234567 reads 123456, divides
  // by 10^5 and gives 1.23456 at power 6. The seventh digit is dropped, not rounded.
  double prefix = *v / std::pow(10.0, static_cast<double>(std::min<size_t>(5, length - 1)));
  return ScientificFloat::Normalised(static_cast<float>(prefix), power);
}

std::optional<ScientificFloat> Extensions::ParseScientificFloatString(std::string_view text) {
  std::string lower = NumberText::ToLowerInvariant(text);
  size_t e = lower.find('e');
  if (e == std::string::npos || lower.find('e', e + 1) != std::string::npos) return std::nullopt;
  std::optional<float> prefix = NumberText::ParseFloat(std::string_view(lower).substr(0, e));
  std::optional<int32_t> power = NumberText::ParseInt32(std::string_view(lower).substr(e + 1));
  if (!prefix || !power) return std::nullopt;
  if (*prefix == 0.0f && *power == 0) return ScientificFloat();
  return ScientificFloat(*prefix, *power);
}

ScientificFloat Extensions::Random(const ScientificFloat& value, float min, float max) {
  float factor = platform::Random::Shared().Range(1.0f - min, max + 1.0f);
  return value * ScientificFloat(factor);
}

ScientificFloat& Extensions::Round(ScientificFloat& value, int32_t digits) {
  return RoundWith(value, digits, [](double x) { return std::nearbyint(x); });
}

ScientificFloat& Extensions::FloorToInt(ScientificFloat& value, int32_t digits) {
  return RoundWith(value, digits, [](double x) { return std::floor(x); });
}

double Extensions::ToDouble(const ScientificFloat& value) { return static_cast<double>(value); }

std::string Extensions::Beautify(const ScientificFloat& value, int32_t decimalPlaces) {
  // The shown value is computed in float, as the prefix is kept.
  if (value.Power() < 3) {
    float shown = value.Prefix() * Pow10f(value.Power());
    return NumberText::Grouped(static_cast<double>(shown), 0, ',');
  }
  // 1.25E+4 has remainder 1, so 12.5 is shown, and 4 / 3 = 1 supplies the "k".
  float shown = value.Prefix() * Pow10f(value.Power() % 3);
  double rounded = NumberText::RoundHalfToEven(static_cast<double>(shown), 3);
  return NumberText::Fixed(rounded, 0, std::max(decimalPlaces, 0)) + PresentationPostFix(value.Power());
}

std::string Extensions::PresentationPostFix(int32_t power) {
  int32_t k = power / 3;
  switch (k) {
    case 1: return "k";
    case 2: return "m";
    case 3: return "b";
    case 4: return "t";
    default: break;
  }
  if (k <= 0) return "";
  // From 5 on: the letters of k - 5 in base 26 ('a' is 0), at least two of them.
  int32_t n = k - 5;
  std::string letters;
  // The body runs at least once, so n = 0 still yields a letter: power 15 gives "a", padded to
  // "aa" below. Power 93 gives n = 26 and "ba".
  do {
    letters.insert(letters.begin(), static_cast<char>('a' + n % 26));
    n /= 26;
  } while (n > 0);
  if (letters.size() < 2) letters.insert(letters.begin(), 'a');
  return letters;
}

}  // namespace Plix::FloatingPoint
