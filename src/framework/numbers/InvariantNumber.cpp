/*
 * Writes 64-bit integers as decimal text and groups digits by thousands, handling the sign apart
 * from the digits.
 */
#include "framework/numbers/InvariantNumber.h"

#include <charconv>

namespace framework::numbers {

std::string IntegerText(int64_t value) {
  // The longest 64-bit text has 20 characters, so the conversion cannot run out of room.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string UnsignedText(uint64_t value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string GroupDigits(std::string_view digits, char separator) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come: "1234567" gets separators before "2" (6 left) and "5" (3
    // left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string GroupedIntegerText(int64_t value, char separator) {
  std::string digits = IntegerText(value);
  // A sign counted as a digit would turn -123 into "-,123".
  if (digits[0] != '-') return GroupDigits(digits, separator);
  std::string out = GroupDigits(std::string_view(digits).substr(1), separator);
  out.insert(0, 1, '-');
  return out;
}

}  // namespace framework::numbers
