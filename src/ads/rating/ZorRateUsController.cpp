#include "ads/rating/ZorRateUsController.h"

#include <cstdint>

#include "platform/prefs/Prefs.h"

namespace ZorbitRateUs {

void ZorRateUsController::ShowRateUs() {
  auto& prefs = platform::Prefs::Instance();
  const int32_t tries = prefs.GetInt("rateUsTotalTryCount", 0);
  if (tries < INT32_MAX) prefs.SetInt("rateUsTotalTryCount", tries + 1);
}

}  // namespace ZorbitRateUs
