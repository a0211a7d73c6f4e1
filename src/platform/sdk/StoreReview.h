#pragma once
// The store's in-app review flow of this platform: a review manager with requestReviewFlow and
// launchReviewFlow, each answering through an operation that completes after a delay of real
// time on the main thread. Settings ("review" object): "request" and "launch", each with
// "error": an error name (default "NoError") and "delay": seconds (default 0.3); "launch" also
// "length": seconds the placeholder dialog stays up (default 2). Journal: "review.jsonl".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/SdkJournal.h"

namespace platform::sdk {

enum class ReviewErrorCode : int32_t { NoError = 0, PlayStoreNotFound = 1, ErrorRequestingFlow = 2, ErrorLaunchingFlow = 3, InvalidRequest = 4 };
const char* ToString(ReviewErrorCode code);
bool ParseReviewErrorCode(const std::string& text, ReviewErrorCode& out);

struct ReviewInfo {
  int32_t id = 0;
};

struct ReviewOperation {
  bool isDone = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  std::optional<ReviewInfo> result;
};

struct ReviewStepOutcome {
  ReviewErrorCode error = ReviewErrorCode::NoError;
  double delay = 0.3;
};

class StoreReview {
 public:
  static std::shared_ptr<const ReviewOperation> RequestReviewFlow();
  static std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

  // --- controls for tests and the window ---
  static void SetRequestOutcome(const ReviewStepOutcome& outcome);
  static void SetLaunchOutcome(const ReviewStepOutcome& outcome);
  // The placeholder dialog of a launched flow is up (the window draws it).
  static bool IsDialogShown();
  // The player dismisses the placeholder dialog.
  static void CloseDialog();
  static SdkJournal& Journal();
  static void Reset();
};

// The store review service's manager, as the game holds one.
class ReviewManager {
 public:
  std::shared_ptr<const ReviewOperation> RequestReviewFlow() { return StoreReview::RequestReviewFlow(); }
  std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) { return StoreReview::LaunchReviewFlow(info); }
};

}  // namespace platform::sdk
