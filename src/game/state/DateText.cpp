/*
 * Turns a UTC time in whole seconds into a 20-character text and back, working by fixed positions
 * and calendar arithmetic, so no locale or time zone is consulted. Formatting clamps its input
 * first and so has no failure result. Parsing checks the separators, then the digits, then the
 * ranges and the calendar, and gives nothing at the first check that fails.
 */
#include "game/state/DateText.h"

#include <algorithm>
#include <charconv>

namespace Game::Scripts::Models {

namespace {

using namespace std::chrono;

constexpr sys_seconds kEarliest = sys_days(year(1) / January / 1);
constexpr sys_seconds kLatest = sys_days(year(9999) / December / 31) + hours(23) + minutes(59) + seconds(59);

// Pads with zeros on the left: value 7 at width 2 has one digit, so one zero goes before it, "07".
// A value longer than width is written whole; the max with 0 keeps the zero count from going
// negative and wrapping to a huge size_t. The buffer takes seven digits and a sign, and callers
// pass at most four digits.
void AppendPadded(std::string& out, int value, int width) {
  char digits[8];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  (void)ec;
  out.append(static_cast<size_t>(std::max(0, width - static_cast<int>(end - digits))), '0');
  out.append(digits, end);
}

// A run of exactly n digits at text[pos].
std::optional<int> Digits(std::string_view text, size_t pos, size_t n) {
  if (pos + n > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    // Signs and spaces are refused here, so "+7" is not a two-digit field.
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string FormatUtcDateTime(sys_seconds time) {
  sys_seconds t = std::clamp(time, kEarliest, kLatest);
  // Floor, not truncation, keeps the time of day non-negative before 1970: second -1 becomes
  // 1969-12-31 and 23:59:59.
  sys_days day = floor<days>(t);
  year_month_day ymd(day);
  hh_mm_ss<seconds> hms(t - day);
  std::string out;
  out.reserve(20);
  AppendPadded(out, static_cast<int>(ymd.year()), 4);
  out += '-';
  AppendPadded(out, static_cast<int>(static_cast<unsigned>(ymd.month())), 2);
  out += '-';
  AppendPadded(out, static_cast<int>(static_cast<unsigned>(ymd.day())), 2);
  out += 'T';
  AppendPadded(out, static_cast<int>(hms.hours().count()), 2);
  out += ':';
  AppendPadded(out, static_cast<int>(hms.minutes().count()), 2);
  out += ':';
  AppendPadded(out, static_cast<int>(hms.seconds().count()), 2);
  out += 'Z';
  return out;
}

std::optional<sys_seconds> ParseUtcDateTime(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SSZ
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z')
    return std::nullopt;
  auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
  // Month and day ranges are left to ok() below. A leap second written as 60 is refused.
  if (!y || !mo || !d || !h || !mi || !s || *y < 1 || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  year_month_day ymd{year(*y), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d))};
  // Without this, sys_days would roll 2023-02-29 over to 1 March instead of refusing it.
  if (!ymd.ok()) return std::nullopt;
  return sys_days(ymd) + hours(*h) + minutes(*mi) + seconds(*s);
}

}  // namespace Game::Scripts::Models
