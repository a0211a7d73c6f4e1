#include "framework/numbers/KiloFormatter.h"

#include "platform/core/NumberText.h"

namespace Game::Scripts::Helpers::Extensions {
namespace {

// `magnitude` is at least 10,000. The largest unit whose threshold it passes divides it; the
// quotient is cut to tenths in integer arithmetic, so no binary rounding creeps in.
std::string UnitText(uint64_t magnitude, bool withTrillions) {
  uint64_t divisor = 1'000;
  const char* unit = "K";
  if (magnitude > 999'999) {
    divisor = 1'000'000;
    unit = "M";
  }
  if (magnitude > 999'999'999) {
    divisor = 1'000'000'000;
    unit = "B";
  }
  if (withTrillions && magnitude > 999'999'999'999) {
    divisor = 1'000'000'000'000;
    unit = "T";
  }
  uint64_t whole = magnitude / divisor;
  uint64_t tenth = (magnitude % divisor) / (divisor / 10);
  std::string text = platform::NumberText::Int(static_cast<int64_t>(whole));
  if (tenth != 0) {
    text += '.';
    text += static_cast<char>('0' + tenth);
  }
  return text + unit;
}

std::string Format(int64_t n, bool withTrillions) {
  if (n >= -9999 && n <= 9999) return platform::NumberText::Grouped(n, '.');
  if (n < 0) {
    // The magnitude is taken unsigned, so the smallest integer has a text too.
    uint64_t magnitude = uint64_t{0} - static_cast<uint64_t>(n);
    std::string text = UnitText(magnitude, withTrillions);
    text.insert(0, 1, '-');
    return text;
  }
  return UnitText(static_cast<uint64_t>(n), withTrillions);
}

}  // namespace

std::string KiloFormatter::KiloFormat(int32_t n) { return Format(n, false); }
std::string KiloFormatter::KiloFormat(int64_t n) { return Format(n, true); }

}  // namespace Game::Scripts::Helpers::Extensions
