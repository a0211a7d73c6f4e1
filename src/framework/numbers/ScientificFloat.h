#pragma once
// A number for amounts beyond a float or a 64-bit integer: a float prefix times ten to a 32-bit
// power. Values are kept normalised (1 <= |prefix| < 10, or exactly zero as (0, 0)) by every
// constructor and operator; the setters store what they are given.
//
// A prefix counts as the decimal number its shortest text reads as (2.4f is 2.4), and arithmetic
// is computed from those in double with a 64-bit power, so 2.5E+1 % 2E+0 is exactly 1. Results
// saturate: one too large for a 32-bit power becomes the largest value of its sign, one too small
// becomes zero.
//
// The order compares the power first, so it is the numeric order only for values of at least 1:
// zero (power 0) orders above positive values below 1, and negative values order by their power.

#include <cstdint>
#include <string>

#include "platform/core/Event.h"

namespace Plix::FloatingPoint {

class ScientificFloat {
 public:
  // Zero.
  ScientificFloat() = default;
  // prefix * 10^power, normalised. Throws std::invalid_argument for a prefix that is not a finite
  // number.
  ScientificFloat(float prefix, int32_t power);

  // Conversions from the built-in numbers (each through Extensions::Scientify).
  ScientificFloat(float value);     // NOLINT: converts like a number
  ScientificFloat(double value);    // NOLINT
  ScientificFloat(int32_t value);   // NOLINT
  ScientificFloat(uint64_t value);  // NOLINT

  ScientificFloat(const ScientificFloat&) = default;
  ScientificFloat& operator=(const ScientificFloat&) = default;

  float Prefix() const { return prefix_; }
  void SetPrefix(float prefix);
  int32_t Power() const { return power_; }
  void SetPower(int32_t power);

  // Raised when the prefix or the power is set to a different value.
  platform::Event<> PropertyChanged;

  static ScientificFloat Zero() { return ScientificFloat(); }
  // (9.99999, 2147483647)
  static ScientificFloat MaxValue();
  // (9.99999, -2147483648), the smallest positive value.
  static ScientificFloat MinValue();

  // a when a > b, else b.
  static ScientificFloat Max(const ScientificFloat& a, const ScientificFloat& b);
  // b when a > b, else a.
  static ScientificFloat Min(const ScientificFloat& a, const ScientificFloat& b);

  friend ScientificFloat operator+(const ScientificFloat& a, const ScientificFloat& b);
  friend ScientificFloat operator-(const ScientificFloat& a, const ScientificFloat& b);
  friend ScientificFloat operator*(const ScientificFloat& a, const ScientificFloat& b);
  // Throws std::domain_error when b is zero.
  friend ScientificFloat operator/(const ScientificFloat& a, const ScientificFloat& b);
  friend ScientificFloat operator%(const ScientificFloat& a, const ScientificFloat& b);

  friend bool operator==(const ScientificFloat& a, const ScientificFloat& b);
  friend bool operator<(const ScientificFloat& a, const ScientificFloat& b);
  friend bool operator>(const ScientificFloat& a, const ScientificFloat& b);
  friend bool operator<=(const ScientificFloat& a, const ScientificFloat& b);
  friend bool operator>=(const ScientificFloat& a, const ScientificFloat& b);

  // prefix * 10^power; a value out of the target's range writes an error line and gives 0.
  // The prefix counts as its shortest decimal text, so 1.234E+3 converts to exactly 1234.
  explicit operator double() const;
  explicit operator uint64_t() const;

  // The prefix with up to seven significant digits, "E+" (power >= 0) or "E", the power:
  // "1.5E+3", "2.5E-4".
  std::string ToString() const;

  // Normalises a wide intermediate result, saturating the power (see the top of this file).
  static ScientificFloat Normalised(double prefix, int64_t power);

 private:
  float prefix_ = 0.0f;
  int32_t power_ = 0;
};

}  // namespace Plix::FloatingPoint
