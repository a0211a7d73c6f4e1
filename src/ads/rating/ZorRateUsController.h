#pragma once
// The store-rating prompt: counts every request and offers the store's review flow when due.

namespace ZorbitRateUs {

class ZorRateUsController {
 public:
  // Least form: counts the try in "rateUsTotalTryCount" and shows nothing; the rating prompt builds thresholds and the review flow.
  static void ShowRateUs();
};

}  // namespace ZorbitRateUs
