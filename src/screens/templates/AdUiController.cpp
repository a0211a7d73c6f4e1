/*
 * Shows overlays in step with the fetching of a rewarded video and with consent requests. The
 * subscription made by Initialize stays in place, and each start of a wait adds two short-lived
 * ones, for the end of the wait and for the ad's result; the first to settle it ends both. Their
 * tokens are static and shared, whereas the consent subscription belongs to the component and ends
 * with it.
 */
#include "screens/templates/AdUiController.h"

#include "ads/facade/ZorAd.h"
#include "ads/facade/ZorAdController.h"
#include "framework/navigation/Nav.h"
#include "platform/scene/LoadHooks.h"
#include "platform/scene/Registry.h"
#include "screens/templates/AdContentTypes.h"

namespace ZorbitAd::UI {

COLONY_COMPONENT(AdUiController, "ZorbitAd.UI", [](auto&) {});

namespace {
using Models::AdFormat;
using Models::AdUserResult;

struct State {
  platform::EventToken started, stopped, finished;
};
State& S() {
  static State s;
  return s;
}

void CloseAndOpen(const std::string& contentType, bool withParams) {
  auto* overlays = ZorbitNavigation::Nav::Overlay();
  if (!overlays) return;
  // The old overlay has to be gone before the next one opens. The manager is looked up again
  // because it may have vanished by the time the callback runs.
  overlays->CloseAndDo([contentType, withParams] {
    auto* o = ZorbitNavigation::Nav::Overlay();
    if (!o) return;
    if (withParams)
      o->Open(std::make_shared<ZorbitNavigation::OverlayParams>(contentType, false, true, true));
    else
      o->Open(contentType);
  });
}
void CloseActive() {
  if (auto* overlays = ZorbitNavigation::Nav::Overlay()) overlays->Close();
}

const bool kRegistered = platform::LoadHooks::Register(platform::LoadHooks::When::BeforeFirstScene,
                                                       [] { AdUiController::Initialize(); });
}  // namespace

void AdUiController::Initialize() {
  // Unsubscribing the previous token first keeps one handler if Initialize runs twice.
  ZorAdController::StartedToWaitForRewardedVideo.Unsubscribe(S().started);
  S().started = ZorAdController::StartedToWaitForRewardedVideo.Subscribe([] { OnStartedToWaitForRewardedVideo(); });
}

void AdUiController::Reset() {
  StopWaiting();
  ZorAdController::StartedToWaitForRewardedVideo.Unsubscribe(S().started);
  S().started = {};
}

void AdUiController::StopWaiting() {
  ZorAdController::StoppedToWaitForRewardedVideo.Unsubscribe(S().stopped);
  ZorAdController::AdFinished.Unsubscribe(S().finished);
  S().stopped = S().finished = {};
}

void AdUiController::OnStartedToWaitForRewardedVideo() {
  StopWaiting();
  S().stopped = ZorAdController::StoppedToWaitForRewardedVideo.Subscribe([] {
    StopWaiting();
    CloseActive();
  });
  S().finished = ZorAdController::AdFinished.Subscribe([](AdFormat format, AdUserResult result) {
    // Another format finishing meanwhile says nothing about the rewarded video, so the wait goes
    // on.
    if (format != AdFormat::RewardedVideo) return;
    StopWaiting();
    // NotAvailable swaps the loading overlay for the no-ads one; any other result just closes it.
    if (result == AdUserResult::NotAvailable)
      CloseAndOpen(AdContentTypes::AdsNotReadyOverlay, false);
    else
      CloseActive();
  });
  CloseAndOpen(ZorbitNavigation::CommonContentTypes::LoadingOverlay, false);
}

void AdUiController::Awake() {
  consentToken_ = ZorAd::ConsentTriggered.Subscribe([] { OnConsentTriggered(); });
}

void AdUiController::OnDestroy() { ZorAd::ConsentTriggered.Unsubscribe(consentToken_); }

void AdUiController::OnConsentTriggered() { CloseAndOpen(AdContentTypes::ConsentOverlay, true); }

}  // namespace ZorbitAd::UI
