#pragma once
// Conversions, parsing, rounding and the short display text ("12.35k", "1.5aa") of the
// big-number float. Texts use "." as decimal mark and "," between thousands under any locale.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/numbers/ScientificFloat.h"

namespace Plix::FloatingPoint {

using ScientificFloatFormatter = std::function<std::string(const ScientificFloat&)>;

class Extensions {
 public:
  // The value's seven-significant-digit exponent text split into prefix and power; zero at or
  // below the smallest positive float (double). Throws std::invalid_argument for NaN or infinity.
  static ScientificFloat Scientify(float value);
  static ScientificFloat Scientify(double value);
  // Exact integers, rounded to seven significant digits (halves away from zero).
  static ScientificFloat Scientify(int64_t value);
  static ScientificFloat Scientify(uint64_t value);

  // A text of digits: its first min(6, length) digits as the prefix, length - 1 as the power.
  // Anything else, and "0", gives zero.
  static ScientificFloat ParseScientificFloat(std::string_view text);
  // "1.5E+3", "2.5e-4" (any case; the form ToString writes). Nothing for malformed text.
  static std::optional<ScientificFloat> ParseScientificFloatString(std::string_view text);

  // value times a uniform float drawn from [1 - min, max + 1].
  static ScientificFloat Random(const ScientificFloat& value, float min, float max);

  // In place, k = min(digits, |power|) decimals of the prefix kept: nearest (halves to even) or
  // down. The result is renormalised. Returns the same object.
  static ScientificFloat& Round(ScientificFloat& value, int32_t digits = 3);
  static ScientificFloat& FloorToInt(ScientificFloat& value, int32_t digits = 3);

  static double ToDouble(const ScientificFloat& value);

  // Below a thousand the whole number with grouping ("1,000"); from a thousand on at most
  // `decimalPlaces` decimals and the unit letters ("12.35k").
  static std::string Beautify(const ScientificFloat& value, int32_t decimalPlaces = 2);
  // "" for powers below 3, then k, m, b, t, then two or more letters: aa, ab, ... az, ba, ...
  static std::string PresentationPostFix(int32_t power);
};

}  // namespace Plix::FloatingPoint
