#include "framework/numbers/DecimalDigits.h"

#include <charconv>
#include <cmath>

namespace framework::numbers {

DecimalDigits ShortestDigits(float value) {
  DecimalDigits out;
  // Infinities and NaN give the same empty digits as zero, so a caller that must tell them apart
  // tests the float first.
  if (value == 0.0f || !std::isfinite(value)) return out;
  char buffer[32];
  // Without a precision, to_chars writes the shortest text that reads back the same: 1500 gives
  // "1.5e+03", hence digits "15" and exponent 3.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  if (!text.empty() && text[0] == '-') {
    out.negative = true;
    text.remove_prefix(1);
  }
  size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') out.digits += c;
  std::string_view exponent = text.substr(e + 1);
  // from_chars rejects a leading plus, and the exponent would stay 0.
  if (!exponent.empty() && exponent[0] == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), out.exponent);
  while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
  return out;
}

double ToDouble(const DecimalDigits& d, int64_t shift, bool& overflow) {
  overflow = false;
  if (d.digits.empty()) return 0.0;
  int64_t exponent = d.exponent + shift;
  std::string text = PointText(d.negative, d.digits);
  text += 'e';
  text += std::to_string(exponent);
  double value = 0.0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range || !std::isfinite(value)) {
    // The range error covers both ends, so the exponent's sign decides: 1e400 sets the flag,
    // 1e-400 just gives 0.
    overflow = exponent > 0;
    return 0.0;
  }
  return value;
}

std::string PointText(bool negative, std::string_view digits) {
  std::string text;
  if (negative) text += '-';
  text += digits.substr(0, 1);
  if (digits.size() > 1) {
    text += '.';
    text += digits.substr(1);
  }
  return text;
}

// "1299" becomes "1300" and gives false; "999" becomes "000" and gives true.
bool IncrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

}  // namespace framework::numbers
