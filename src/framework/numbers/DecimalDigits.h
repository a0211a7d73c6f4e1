#pragma once
// Decimal views of floats used by the big-number float: its value counts as the prefix's
// shortest decimal text times a power of ten, so conversions and integer cuts are exact.

#include <cstdint>
#include <string>
#include <string_view>

namespace framework::numbers {

// sign, digits d0 d1 d2 ... (no leading zero) and exponent: the value d0.d1d2... * 10^exponent.
// Zero has no digits.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int64_t exponent = 0;
};

// The shortest digits that read back as the same float.
DecimalDigits ShortestDigits(float value);

// The double nearest to the digits' value times 10^shift. A value past the largest double
// sets `overflow` and gives 0; one below the smallest gives 0.
double ToDouble(const DecimalDigits& digits, int64_t shift, bool& overflow);

// "[-]d0.d1d2...", the text of a prefix from its digits.
std::string PointText(bool negative, std::string_view digits);

// Adds one unit in the last place of a run of decimal digits; true when it carried out of the
// first digit (all nines), which then must be prefixed with a "1".
bool IncrementDigits(std::string& digits);

}  // namespace framework::numbers
