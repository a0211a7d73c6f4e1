/*
 * Follows each preference change with a Save, and builds the redacted failure text and
 * whole-second durations.
 */
#include "gm/reporting/GmPost.h"

#include <cmath>
#include <cstdint>

#include "gm/client/ZorGm.h"
#include "platform/core/NumberText.h"
#include "platform/prefs/Prefs.h"

namespace ZorbitGM::GmPost {

std::string FailureText(std::string_view what, const platform::HttpResult& result) {
  return std::string(what) + "\nresponseCode: " + platform::NumberText::Int(result.status) +
         "\nerror: " + ZorGm::Redact(result.error) + "\ntext: " + ZorGm::Redact(result.body);
}

void StoreText(std::string_view key, std::string_view value) {
  auto& prefs = platform::Prefs::Instance();
  prefs.SetString(key, value);
  prefs.Save();
}

void StoreInt(std::string_view key, int32_t value) {
  auto& prefs = platform::Prefs::Instance();
  prefs.SetInt(key, value);
  prefs.Save();
}

void Delete(std::string_view key) {
  auto& prefs = platform::Prefs::Instance();
  // An absent key returns early, which spares a needless Save.
  if (!prefs.HasKey(key)) return;
  prefs.DeleteKey(key);
  prefs.Save();
}

int32_t RoundedSeconds(int64_t milliseconds) {
  // Halves go to the even second: 2500 ms gives 2 and 3500 ms gives 4.
  const double seconds = platform::NumberText::RoundHalfToEven(static_cast<double>(milliseconds) / 1000.0);
  // Clamped before the cast, because converting a double outside the int32 range is undefined in
  // C++.
  if (seconds >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (seconds <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(seconds);
}

}  // namespace ZorbitGM::GmPost
