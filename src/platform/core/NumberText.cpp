/*
 * Turns numbers into text and back without consulting the locale. Floating values pass through
 * std::to_chars into a Decimal, a sign, digit string and exponent, which the general or fixed
 * layout then writes; the fixed path first rounds the digits themselves. NaN and infinities are
 * written before that, as they have no digits. Parsing trims blanks, demands that the whole
 * remaining text be a number and returns nullopt on failure. The public functions are thin
 * wrappers choosing the type, precision and limits.
 */
#include "platform/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <system_error>

namespace platform {
namespace {

// A finite number as decimal digits: value = 0.d1 d2 d3 ... shifted so that the first digit
// stands for 10^exponent. `digits` has no trailing zeros and is "0" for zero.
struct Decimal {
  // Kept even for zero: the general layout prints minus zero as "-0", while the fixed layout drops
  // the sign.
  bool negative = false;
  std::string digits;
  // The power of ten of the first digit: 1234.5 is digits "12345" with exponent 3, and 0.05 is "5"
  // with exponent -2.
  int exponent = 0;
};

// Reads the output of std::to_chars in scientific form ("-1.2345e+07") into a Decimal.
Decimal ReadScientific(const char* first, const char* last) {
  Decimal d;
  const char* p = first;
  if (p != last && *p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p != last && *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  if (p != last) {  // 'e'
    ++p;
    bool negativeExponent = false;
    // The sign is consumed by hand because std::from_chars does not accept a leading plus.
    if (p != last && (*p == '+' || *p == '-')) negativeExponent = (*p++ == '-');
    int e = 0;
    std::from_chars(p, last, e);
    d.exponent = negativeExponent ? -e : e;
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.digits.push_back('0');
  return d;
}

template <class T>
Decimal ToDecimal(T value, int significantDigits) {
  // With at most 40 digits, the sign, point and exponent of a double still fit: 47 characters at
  // worst. The precision passed to to_chars counts digits after the point, hence the minus one.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                              std::clamp(significantDigits, 1, 40) - 1);
  return ReadScientific(buffer, result.ptr);
}

template <class T>
Decimal ToDecimalShortest(T value) {
  char buffer[64];
  // Without a precision, to_chars produces the fewest digits that read back to the same value.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  return ReadScientific(buffer, result.ptr);
}

// Returns true when it has written the text, telling the caller to stop; false leaves out
// unchanged and guarantees a finite value.
template <class T>
bool AppendNonFinite(std::string& out, T value) {
  if (std::isnan(value)) {
    out += "NaN";
  } else if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
  } else {
    return false;
  }
  return true;
}

void AppendExponent(std::string& out, int exponent) {
  out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  int magnitude = exponent < 0 ? -exponent : exponent;
  // The exponent has at least two digits: 7 is written E+07 and 123 is written E+123.
  if (magnitude < 10) out.push_back('0');
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  out.append(buffer, result.ptr);
}

// General layout: fixed notation while -5 < exponent < threshold, else exponent notation.
void AppendGeneralLayout(std::string& out, const Decimal& d, int threshold) {
  if (d.negative) out.push_back('-');
  const std::string& digits = d.digits;
  const int n = static_cast<int>(digits.size());
  const int e = d.exponent;
  // With a threshold of 7, exponent 6 still prints in full, while 12345678 rounded to seven digits
  // becomes 1.234568E+07.
  if (e <= -5 || e >= threshold) {
    out.push_back(digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(digits, 1, std::string::npos);
    }
    AppendExponent(out, e);
    return;
  }
  if (e < 0) {
    out += "0.";
    // For 0.00012 the digits are "12" and e is -4, so three zeros follow the point.
    out.append(static_cast<size_t>(-e - 1), '0');
    out += digits;
    return;
  }
  const int integerDigits = e + 1;
  // Trailing zeros were stripped from the digits, so they are put back here: 1200 is "12" with e =
  // 3 and needs two.
  if (n <= integerDigits) {
    out += digits;
    out.append(static_cast<size_t>(integerDigits - n), '0');
  } else {
    out.append(digits, 0, static_cast<size_t>(integerDigits));
    out.push_back('.');
    out.append(digits, static_cast<size_t>(integerDigits), std::string::npos);
  }
}

// Rounds half away from zero so that no digit below 10^-decimals remains.
void RoundAtDecimal(Decimal& d, int decimals) {
  // For 2.345 at two decimals keep is 3; the dropped digit is 5, so "234" rounds up to "235".
  const int keep = d.exponent + decimals + 1;  // digits standing for 10^-decimals or above
  const int n = static_cast<int>(d.digits.size());
  if (keep >= n) return;
  // Even the first digit lies below the place that decides rounding, so the result is zero: 0.004
  // at one decimal gives keep = -1.
  if (keep < 0) {
    d.digits.assign(1, '0');
    d.exponent = 0;
    return;
  }
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    // The carry runs left through nines. For 9.99 at one decimal "99" becomes "00", then a leading
    // 1 is inserted and the exponent raised, giving 10. With keep = 0 the same insertion turns
    // 0.06 into 0.1.
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
      d.digits[static_cast<size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[static_cast<size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) {
    d.digits.push_back('0');
    d.exponent = 0;
  }
}

void AppendGroupedDigits(std::string& out, std::string_view digits, char separator) {
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // Counting from the right puts separators before the digits at i = 1 and i = 4 in 1234567. A
    // null separator turns grouping off.
    if (separator != '\0' && i > 0 && (n - i) % 3 == 0) out.push_back(separator);
    out.push_back(digits[i]);
  }
}

// Fixed layout of an already rounded Decimal: integer part (grouped when separator is set),
// then between minDecimals and maxDecimals fraction digits.
void AppendFixedLayout(std::string& out, const Decimal& d, int minDecimals, int maxDecimals,
                       char separator) {
  const bool zero = d.digits == "0";
  // A value rounded to zero loses its minus, so -0.001 at two decimals prints 0.00.
  if (d.negative && !zero) out.push_back('-');
  const int n = static_cast<int>(d.digits.size());
  const int e = zero ? 0 : d.exponent;
  std::string integerPart;
  if (zero || e < 0) {
    integerPart = "0";
  } else {
    for (int i = 0; i <= e; ++i) integerPart.push_back(i < n ? d.digits[static_cast<size_t>(i)] : '0');
  }
  AppendGroupedDigits(out, integerPart, separator);
  std::string fraction;
  if (!zero) {
    for (int place = -1; place >= -maxDecimals; --place) {
      // A negative index is a zero between the point and the first digit: for 0.05, place -1 gives
      // index -1 and place -2 gives index 0.
      const int i = e - place;  // index of the digit standing for 10^place
      fraction.push_back(i >= 0 && i < n ? d.digits[static_cast<size_t>(i)] : '0');
    }
  }
  while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0') fraction.pop_back();
  while (static_cast<int>(fraction.size()) < minDecimals) fraction.push_back('0');
  if (!fraction.empty()) {
    out.push_back('.');
    out += fraction;
  }
}

template <class T>
std::string FixedImpl(T value, int precision, int minDecimals, int maxDecimals, char separator) {
  std::string out;
  if (AppendNonFinite(out, value)) return out;
  // The maximum is clamped first because it is the upper bound of the next clamp, which needs low
  // <= high.
  maxDecimals = std::clamp(maxDecimals, 0, 40);
  minDecimals = std::clamp(minDecimals, 0, maxDecimals);
  // Cutting to the type's reliable digits first hides binary error. The double nearest 1.005 lies
  // slightly below it, but at 15 digits it reads 1.005, so two decimals give 1.01.
  Decimal d = ToDecimal(value, precision);
  RoundAtDecimal(d, maxDecimals);
  AppendFixedLayout(out, d, minDecimals, maxDecimals, separator);
  return out;
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
  text = NumberText::Trim(text);
  size_t body = 0;
  if (!text.empty() && text.front() == '+') {
    // std::from_chars accepts a minus but not a plus, so the plus is removed while the minus
    // stays, with body pointing past it.
    text.remove_prefix(1);
  } else if (!text.empty() && text.front() == '-') {
    body = 1;
  }
  // Only digits or a point may start the number: no second sign, no "inf", "nan" or "0x".
  if (body >= text.size()) return std::nullopt;
  const char c = text[body];
  if (!((c >= '0' && c <= '9') || c == '.')) return std::nullopt;
  // Plain whole numbers of up to 9 digits (most saved values): converting the integer rounds
  // exactly as reading the decimal text would.
  if (text.size() - body <= 9) {
    // Nine digits always fit in 32 bits. A character that is not a digit spoils this sum, but it
    // also clears digitsOnly, so the sum is then discarded.
    uint32_t whole = 0;
    bool digitsOnly = true;
    for (size_t i = body; i < text.size() && digitsOnly; ++i) {
      const char d = text[i];
      digitsOnly = d >= '0' && d <= '9';
      whole = whole * 10 + static_cast<uint32_t>(d - '0');
    }
    if (digitsOnly) {
      const T magnitude = static_cast<T>(whole);
      // Negating the floating value, not the integer, lets "-0" come back as minus zero.
      return body ? -magnitude : magnitude;
    }
  }
  T value{};
  auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // Leftover characters, as in "1.5x", and values out of range, as in "1e999", both fail.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
  text = NumberText::Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Accumulate the magnitude unsigned, refusing anything past the type's range.
  using U = std::make_unsigned_t<T>;
  // The negative side reaches one further, 2147483648 for int32, which only the unsigned type can
  // hold.
  const U limit = negative ? U(std::numeric_limits<T>::max()) + 1 : U(std::numeric_limits<T>::max());
  U magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const U digit = static_cast<U>(c - '0');
    // Testing before multiplying keeps the sum from wrapping. For a positive int32 with 214748364
    // gathered so far, a next digit of 7 passes and 8 is refused.
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  if (!negative) return static_cast<T>(magnitude);
  // The magnitude of the smallest value does not fit the signed type, so it is returned directly,
  // not negated.
  return magnitude == limit ? std::numeric_limits<T>::min() : static_cast<T>(-static_cast<T>(magnitude));
}

template <class T>
T RoundToEvenInteger(T x) {
  T floor = std::floor(x);
  T diff = x - floor;
  if (diff > T(0.5)) return floor + 1;
  if (diff < T(0.5)) return floor;
  // Exact ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. It does not
  // depend on the current rounding mode.
  return std::fmod(floor, T(2)) == 0 ? floor : floor + 1;
}

template <class T>
T RoundHalfToEvenImpl(T value, int digits, int maxDigits, T limit) {
  // From the limits the callers pass, 1e16 for double and 1e8 for float, values have no fractional
  // part left, so scaling could only add error.
  if (!std::isfinite(value) || std::fabs(value) >= limit) return value;
  digits = std::clamp(digits, 0, maxDigits);
  T power10 = 1;
  for (int i = 0; i < digits; ++i) power10 *= 10;
  // For 0.125 at two digits the scaled value is 12.5, which rounds to 12 and gives 0.12.
  return RoundToEvenInteger(value * power10) / power10;
}

}  // namespace

void NumberText::AppendGeneral(std::string& out, float value, int significantDigits) {
  if (AppendNonFinite(out, value)) return;
  // Whole numbers that fit the digits are their own integer text (the common case of healths).
  if (value == std::trunc(value) && std::fabs(value) < 1e7f && significantDigits >= 7 && value != 0) {
    // Zero is kept out of this shortcut because an integer would lose the sign of minus zero.
    AppendInt(out, static_cast<int64_t>(value));
    return;
  }
  // The threshold is raised to at least 1 to match ToDecimal, which never produces fewer than one
  // digit.
  AppendGeneralLayout(out, ToDecimal(value, significantDigits), std::max(significantDigits, 1));
}

void NumberText::AppendGeneral(std::string& out, double value, int significantDigits) {
  if (AppendNonFinite(out, value)) return;
  AppendGeneralLayout(out, ToDecimal(value, significantDigits), std::max(significantDigits, 1));
}

std::string NumberText::General(float value, int significantDigits) {
  std::string out;
  AppendGeneral(out, value, significantDigits);
  return out;
}

std::string NumberText::General(double value, int significantDigits) {
  std::string out;
  AppendGeneral(out, value, significantDigits);
  return out;
}

std::string NumberText::Shortest(double value) {
  std::string out;
  // The threshold of 15 only picks the notation, not the digit count: 1e14 prints in full and 1e15
  // as 1E+15.
  if (!AppendNonFinite(out, value)) AppendGeneralLayout(out, ToDecimalShortest(value), 15);
  return out;
}

std::string NumberText::Shortest(float value) {
  std::string out;
  if (!AppendNonFinite(out, value)) AppendGeneralLayout(out, ToDecimalShortest(value), 7);
  return out;
}

std::string NumberText::Fixed(double value, int minDecimals, int maxDecimals) {
  return FixedImpl(value, 15, minDecimals, maxDecimals, '\0');
}

std::string NumberText::Fixed(float value, int minDecimals, int maxDecimals) {
  return FixedImpl(value, 7, minDecimals, maxDecimals, '\0');
}

std::string NumberText::Grouped(int64_t value, char separator) {
  std::string out;
  // The magnitude in unsigned arithmetic, so the smallest int64 needs no special case.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  if (value < 0) out.push_back('-');
  // The sign is already written, so it never counts towards a group: -1234567 with a comma gives
  // -1,234,567.
  AppendGroupedDigits(out, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)), separator);
  return out;
}

std::string NumberText::Grouped(double value, int decimals, char separator) {
  // Equal minimum and maximum fix the number of decimals: 1234.5 with two and a comma gives
  // 1,234.50.
  return FixedImpl(value, 15, decimals, decimals, separator);
}

void NumberText::AppendInt(std::string& out, int64_t value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating null, so result.ptr marks the end of the text.
  out.append(buffer, result.ptr);
}

std::string NumberText::Int(int64_t value) {
  std::string out;
  AppendInt(out, value);
  return out;
}

// The views refer to string literals, so they stay valid for the whole run.
std::string_view NumberText::Bool(bool value) { return value ? "True" : "False"; }

double NumberText::RoundHalfToEven(double value, int digits) {
  return RoundHalfToEvenImpl(value, digits, 15, 1e16);
}

float NumberText::RoundHalfToEven(float value, int digits) {
  return RoundHalfToEvenImpl(value, digits, 6, 1e8f);
}

std::optional<int32_t> NumberText::ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> NumberText::ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }
std::optional<float> NumberText::ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> NumberText::ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

std::optional<bool> NumberText::ParseBool(std::string_view text) {
  text = Trim(text);
  // Lowering first makes the match case-insensitive, so the output of Bool reads back; "1" and
  // "yes" are refused.
  std::string lower = ToLowerInvariant(text);
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

std::vector<std::string_view> NumberText::Split(std::string_view text, char separator) {
  // The result holds views, not copies, so the characters they refer to must outlive it.
  std::vector<std::string_view> pieces;
  ForEachPiece(text, separator, [&](std::string_view piece) { pieces.push_back(piece); });
  return pieces;
}

std::string NumberText::ToLowerInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only ASCII letters change, whatever the locale; bytes of multi-byte UTF-8 characters pass
    // through untouched.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string NumberText::ToUpperInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string_view NumberText::Trim(std::string_view text) {
  // The range from tab to carriage return also covers line feed, vertical tab and form feed.
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  size_t first = 0, last = text.size();
  while (first < last && space(text[first])) ++first;
  while (last > first && space(text[last - 1])) --last;
  // A view into the caller's text, empty if everything was blank; it must not outlive that text.
  return text.substr(first, last - first);
}

}  // namespace platform
