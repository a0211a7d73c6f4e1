#pragma once
// Number text of the framework's helpers, independent of the C++ and C global locales: "." is
// always the decimal mark and "," the group separator.

#include <cstdint>
#include <string>
#include <string_view>

namespace framework::numbers {

// Decimal digits of an integer, with "-" for negatives.
std::string IntegerText(int64_t value);
std::string UnsignedText(uint64_t value);

// A run of digits grouped by thousands, `separator` between groups.
std::string GroupDigits(std::string_view digits, char separator = ',');

// The integer's text with its digits grouped by thousands, `separator` between groups.
std::string GroupedIntegerText(int64_t value, char separator = ',');

}  // namespace framework::numbers
