#pragma once
// The analytics hub that forwards the game's reports to the analytics services.

namespace ZorbitAnalytics {

// Least form: the first-level report only, which reports nothing yet; the analytics hub completes it.
class ZorAnalyticsController {
 public:
  static void ReportFirstLevelCompleted() {}
};

}  // namespace ZorbitAnalytics
