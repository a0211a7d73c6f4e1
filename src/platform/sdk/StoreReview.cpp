/*
 * Plays a review flow in two steps, request and launch, each returning at once an operation that a
 * timer completes later. The caller polls isDone on the shared operation; a successful request
 * also yields a ReviewInfo, and a successful launch puts up a placeholder dialog that a second
 * timer or CloseDialog takes down. Settings are read at first use and again after Reset. Reset
 * also cancels the timers, so operations pending at that moment never become done.
 */
#include "platform/sdk/StoreReview.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdsPlaceholder.h"

namespace platform::sdk {
namespace {

constexpr const char* kSdk = "review";

struct State {
  SdkJournal journal{"review.jsonl"};
  SdkTimers timers;
  bool settingsRead = false;
  ReviewStepOutcome request, launch;
  double dialogLength = 2.0;
  bool dialogShown = false;
  int32_t nextInfo = 1;
  uint64_t dialogId = 0;
};

ReviewStepOutcome ReadStep(const nlohmann::json& review, const char* key) {
  ReviewStepOutcome out;
  auto it = review.find(key);
  if (it == review.end()) return out;
  if (!it->is_object()) {
    Log::Warning(std::string("review: the setting \"") + key + "\" is not an object; the default applies");
    return out;
  }
  const std::string error = SettingText(*it, kSdk, "error", "NoError");
  // ParseReviewErrorCode does not write on failure, so `out.error` keeps NoError.
  if (!ParseReviewErrorCode(error, out.error)) Log::Warning("review: unknown error \"" + error + "\"; the default applies");
  out.delay = SettingSeconds(*it, kSdk, "delay", 0.3);
  return out;
}

State& S() {
  static State s;
  static const bool hooked = (Scene::RegisterReset([] { StoreReview::Reset(); }), true);
  (void)hooked;
  if (!s.settingsRead) {
    s.settingsRead = true;
    const nlohmann::json section = SettingsSection(kSdk);
    s.request = ReadStep(section, "request");
    s.launch = ReadStep(section, "launch");
    auto launch = section.find("launch");
    // ReadStep has already warned about a `launch` that is not an object.
    if (launch != section.end() && launch->is_object()) s.dialogLength = SettingSeconds(*launch, kSdk, "length", 2.0);
  }
  return s;
}

}  // namespace

const char* ToString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
  }
  return "InvalidRequest";
}

bool ParseReviewErrorCode(const std::string& text, ReviewErrorCode& out) {
  // Relies on the codes running from 0 to 4 without gaps; a new code needs a higher limit here as
  // well as a case in ToString.
  for (int32_t i = 0; i <= 4; ++i)
    if (text == ToString(static_cast<ReviewErrorCode>(i))) {
      out = static_cast<ReviewErrorCode>(i);
      return true;
    }
  return false;
}

std::shared_ptr<const ReviewOperation> StoreReview::RequestReviewFlow() {
  State& s = S();
  s.journal.Record("requestReviewFlow");
  auto op = std::make_shared<ReviewOperation>();
  // Copied now, so SetRequestOutcome affects later requests and not one already under way.
  const ReviewStepOutcome outcome = s.request;
  s.timers.After(outcome.delay, [op, outcome] {
    State& st = S();
    op->error = outcome.error;
    // Ids are handed out on success only, so a failed request uses none up; Reset does not restart
    // the count.
    if (outcome.error == ReviewErrorCode::NoError) op->result = ReviewInfo{st.nextInfo++};
    op->isDone = true;
    st.journal.Record("requestReviewFlowDone", {ToString(outcome.error)});
  });
  return op;
}

std::shared_ptr<const ReviewOperation> StoreReview::LaunchReviewFlow(const ReviewInfo& info) {
  State& s = S();
  s.journal.Record("launchReviewFlow", {info.id});
  auto op = std::make_shared<ReviewOperation>();
  const ReviewStepOutcome outcome = s.launch;
  s.timers.After(outcome.delay, [op, outcome] {
    State& st = S();
    op->error = outcome.error;
    // The operation is done when the dialog appears, not when it closes.
    op->isDone = true;
    st.journal.Record("launchReviewFlowDone", {ToString(outcome.error)});
    if (outcome.error != ReviewErrorCode::NoError) return;
    st.dialogShown = true;
    st.journal.Record("dialogShown");
    AdsPlaceholder::Ensure();
    // Each showing gets its own id so that an old timer cannot hide a newer dialog: shown as 1,
    // closed (2), shown again as 3, the first timer still holds 1 and does nothing.
    const uint64_t shownAt = ++st.dialogId;
    st.timers.After(st.dialogLength, [shownAt] {
      if (S().dialogId == shownAt) S().dialogShown = false;
    });
  });
  return op;
}

void StoreReview::SetRequestOutcome(const ReviewStepOutcome& outcome) { S().request = outcome; }
void StoreReview::SetLaunchOutcome(const ReviewStepOutcome& outcome) { S().launch = outcome; }
bool StoreReview::IsDialogShown() { return S().dialogShown; }

void StoreReview::CloseDialog() {
  State& s = S();
  if (!s.dialogShown) return;
  s.dialogShown = false;
  ++s.dialogId;
  s.journal.Record("dialogClosed");
}
SdkJournal& StoreReview::Journal() { return S().journal; }

void StoreReview::Reset() {
  State& s = S();
  s.timers.Cancel();
  s.journal.Clear();
  s.settingsRead = false;
  s.dialogShown = false;
}

}  // namespace platform::sdk
