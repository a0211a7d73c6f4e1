#pragma once
// Number text for the whole program. Every function here writes and reads "." as the decimal
// mark and "," as the group separator whatever the C++ global locale or the C locale is: the
// work is done with std::to_chars / std::from_chars and plain character code, never with
// iostreams, printf or the <locale> facets. Parsing never throws; a text that does not hold a
// number of the asked type (or one outside its range) gives an empty optional.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class NumberText {
 public:
  // General form with at most `significantDigits` significant digits, trailing zeros dropped:
  // fixed notation while the decimal exponent e satisfies -5 < e < significantDigits, otherwise
  // exponent notation with a signed exponent of at least two digits: 2, 1.5, 0.3333333, 0.0001,
  // 1E-05, 1.234568E+07. Rounding is to the nearest (ties to even) from the exact binary value.
  // Not-a-number and the infinities read "NaN", "Infinity", "-Infinity".
  static std::string General(float value, int significantDigits = 7);
  static std::string General(double value, int significantDigits = 15);
  static void AppendGeneral(std::string& out, float value, int significantDigits = 7);
  static void AppendGeneral(std::string& out, double value, int significantDigits = 15);

  // The shortest text that reads back to exactly the same value, laid out like General with
  // 7 (float) or 15 (double) as the switch to exponent notation: 0.1, 1E-05, 1E+15.
  static std::string Shortest(double value);
  static std::string Shortest(float value);

  // Fixed-point pattern such as "0.#" (0, 1), "0.##" (0, 2) or "0.00" (2, 2): at least
  // `minDecimals` and at most `maxDecimals` digits after the point, trailing zeros beyond the
  // minimum dropped, and the point dropped when no digit follows it. The value is first taken to
  // 15 (double) or 7 (float) significant digits and then rounded half away from zero at the last
  // kept decimal. A value that rounds to zero never shows a minus sign.
  static std::string Fixed(double value, int minDecimals, int maxDecimals);
  static std::string Fixed(float value, int minDecimals, int maxDecimals);

  // Integer text with digits grouped by thousands: 1,234,567 and -9,999 (any separator char).
  static std::string Grouped(int64_t value, char separator = ',');
  // A value rounded (as Fixed does) to `decimals` digits, the integer part grouped: "n0", "n2".
  static std::string Grouped(double value, int decimals, char separator = ',');

  static std::string Int(int64_t value);
  static void AppendInt(std::string& out, int64_t value);

  // "True" / "False".
  static std::string_view Bool(bool value);

  // Rounds to `digits` decimal places (0 to 15) with ties to the even neighbour: the value is
  // scaled by 10^digits, rounded to an integer with ties to even and scaled back. Values too
  // large to carry a fraction come back unchanged.
  static double RoundHalfToEven(double value, int digits = 0);
  static float RoundHalfToEven(float value, int digits = 0);

  // Integer: optional white space, an optional "+" or "-", decimal digits, optional white space.
  static std::optional<int32_t> ParseInt32(std::string_view text);
  static std::optional<int64_t> ParseInt64(std::string_view text);
  // Floating point: optional white space, an optional sign, digits with an optional "." and an
  // optional exponent ("e" or "E", optional sign, digits), optional white space. Only finite
  // values in the type's range are accepted (no "NaN", "Infinity" or hexadecimal forms).
  static std::optional<float> ParseFloat(std::string_view text);
  static std::optional<double> ParseDouble(std::string_view text);
  // "true" or "false" in any letter case, with optional surrounding white space.
  static std::optional<bool> ParseBool(std::string_view text);

  // The pieces of `text` between separators, empty pieces dropped ("a,,b," gives a, b).
  static std::vector<std::string_view> Split(std::string_view text, char separator);
  // Calls `piece` for each non-empty piece without building a list.
  template <class F>
  static void ForEachPiece(std::string_view text, char separator, F&& piece) {
    // A plain scan: the pieces of saved texts are short, where a library search per piece costs
    // more than it saves.
    const char* data = text.data();
    const size_t size = text.size();
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
      if (i == size || data[i] == separator) {
        if (i > start) piece(std::string_view(data + start, i - start));
        start = i + 1;
      }
    }
  }

  // ASCII letter case, independent of the locale; other bytes (UTF-8 included) stay as they are.
  static std::string ToLowerInvariant(std::string_view text);
  static std::string ToUpperInvariant(std::string_view text);
  // Space, tab, line feed, vertical tab, form feed, carriage return stripped at both ends.
  static std::string_view Trim(std::string_view text);
};

}  // namespace platform
