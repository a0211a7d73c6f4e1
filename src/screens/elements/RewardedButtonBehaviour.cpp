/*
 * Carries a rewarded video attempt from the button press to one reported outcome. StartRewarded
 * subscribes to the ad controller's events, and when a video is ready it also turns the button
 * off, watches for the start and schedules a time-out. A start event or an app pause ends the wait
 * for the start; a failed request, a finished ad or the time-out leads to AdResulted. The tokens
 * show which subscriptions are live, and attempt_ tells a late timer whether its attempt is still
 * the current one.
 */
#include "screens/elements/RewardedButtonBehaviour.h"

#include "ads/facade/ZorAdController.h"
#include "framework/connectivity/InternetConnectionController.h"
#include "framework/navigation/Nav.h"
#include "framework/timers/CoroutineController.h"
#include "game/flow/GameController.h"
#include "gm/client/ZorGmControllerBase.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TransformTweens.h"

namespace Game::Scripts::Views::Elements {

COLONY_COMPONENT(RewardedButtonBehaviour, "Game.Scripts.Views.Elements", [](auto& f) {
  f.Field("_rewardedButton", &RewardedButtonBehaviour::_rewardedButton);
  f.Field("_reason", &RewardedButtonBehaviour::_reason);
  f.Field("_isReusable", &RewardedButtonBehaviour::_isReusable);
});

namespace {
using ZorbitAd::ZorAdController;
using ZorbitAd::Models::AdFormat;
using ZorbitAd::Models::AdNetworkResult;
using ZorbitAd::Models::AdUserResult;

void SetInterstitialDelay() {
  if (auto* game = Game::Scripts::Controllers::GameController::Instance()) game->SetInterstitialDelay();
}
}  // namespace

void RewardedButtonBehaviour::Awake() {
  // The default of 5 s matches the fallback in StartRewarded, which applies if this object doesn't
  // exist yet.
  _rewardedStartTimeout = std::make_unique<ZorbitGM::RemoteSettings::RemoteFloat>("rewardedStartTimeout", 5.0f);
}

void RewardedButtonBehaviour::OnEnable() { ToggleRewardedButton(true); }

void RewardedButtonBehaviour::OnDestroy() {
  StopWaitingForStart();
  StopListening();
}

bool RewardedButtonBehaviour::IsInteractable() const {
  auto* button = _rewardedButton.Get();
  return button && button->IsInteractable();
}

void RewardedButtonBehaviour::ToggleRewardedButton(bool interactable) {
  if (auto* button = _rewardedButton.Get()) button->SetInteractable(interactable);
}

bool RewardedButtonBehaviour::CheckConnection() {
  const bool connected = ZorbitUtils::InternetConnectionController::HasConnection();
  if (!connected) {
    if (auto* overlays = ZorbitNavigation::Nav::Overlay()) overlays->Open(ZorbitNavigation::CommonContentTypes::NoInternetOverlay);
  }
  return connected;
}

void RewardedButtonBehaviour::StartRewarded(const std::function<void(bool)>& connectionCallback,
                                            const std::string& reason) {
  const bool connected = CheckConnection();
  // Runs before the attempt starts, so a caller can subscribe to AdResulted here without missing
  // an early result. Offline it gets false and nothing else happens.
  if (connectionCallback) connectionCallback(connected);
  if (!connected) return;
  // This is the class's own static event, raised when an attempt is requested; the ad controller's
  // AdStarted reports the actual start.
  AdStarted.Raise(AdFormat::RewardedVideo);
  StartRewarded(reason);
}

void RewardedButtonBehaviour::StartRewarded(const std::string& reason) {
  _log.Debug("Start Rewarded");
  // Drops what an earlier attempt left subscribed, so one ad event isn't handled twice.
  StopListening();
  StopWaitingForStart();
  // Example: attempt 1 sets a 5 s timer and attempt 2 begins after 3 s. When the first timer
  // fires, it carries 1 while attempt_ is 2, and is ignored.
  const uint64_t attempt = ++attempt_;
  _rewardedAdStarted = false;
  // The events are static and the timer runs elsewhere, so both can outlive this button; the Ref
  // turns late calls into no-ops.
  platform::Ref<RewardedButtonBehaviour> self(this);
  finishedToken_ = ZorAdController::AdFinished.Subscribe([self](AdFormat f, AdUserResult r) {
    if (auto* b = self.Get()) b->OnAdFinished(f, r);
  });
  resultToken_ = ZorAdController::AdRequestResult.Subscribe([self](AdFormat f, AdNetworkResult r) {
    if (auto* b = self.Get()) b->OnAdRequestResult(f, r);
  });
  auto* ads = ZorAdController::Instance();
  // Without a ready video the button stays as it is and no time-out is set; the outcome then rests
  // on the request result and the finish event.
  if (ads && ads->IsRewardedVideoReady()) {
    ToggleRewardedButton(false);
    _log.Debug("** Waiting for Ad to Start **");
    startedToken_ = ZorAdController::AdStarted.Subscribe([self](AdFormat f) {
      if (auto* b = self.Get()) b->OnAdStarted(f);
    });
    pauseToken_ = ZorbitGM::ZorGmControllerBase::PauseStateChanged.Subscribe([self](bool paused) {
      if (auto* b = self.Get()) b->OnPauseStateChanged(paused);
    });
    const float timeout = _rewardedStartTimeout ? _rewardedStartTimeout->Value : 5.0f;
    ZorbitCoroutine::CoroutineController::DoAfterGivenTime(timeout, [self, attempt] {
      if (auto* b = self.Get()) b->OnStartTimeout(attempt);
    });
  }
  const std::string used = reason.empty() ? _reason : reason;
  // Comes last, so that events raised during this very call already find their handlers.
  if (ads) ads->StartRewarded(used, nullptr);
}

void RewardedButtonBehaviour::StopWaitingForStart() {
  ZorAdController::AdStarted.Unsubscribe(startedToken_);
  ZorbitGM::ZorGmControllerBase::PauseStateChanged.Unsubscribe(pauseToken_);
  // An empty startedToken_ also tells OnStartTimeout that the wait is over, so the reset is more
  // than tidying up.
  startedToken_ = {};
  pauseToken_ = {};
}

void RewardedButtonBehaviour::StopListening() {
  ZorAdController::AdFinished.Unsubscribe(finishedToken_);
  ZorAdController::AdRequestResult.Unsubscribe(resultToken_);
  finishedToken_ = {};
  resultToken_ = {};
}

void RewardedButtonBehaviour::OnAdStarted(AdFormat format) {
  if (format != AdFormat::RewardedVideo) return;
  _log.Debug("** On Ad Started = TRUE **");
  StopWaitingForStart();
  _rewardedAdStarted = true;
}

void RewardedButtonBehaviour::OnPauseStateChanged(bool paused) {
  platform::Log::Info(std::string("**** Application Paused : ") + (paused ? "True" : "False"));
  if (!paused) return;
  // A video that takes over the screen pauses the app.
  _rewardedAdStarted = true;
  StopWaitingForStart();
}

void RewardedButtonBehaviour::OnAdRequestResult(AdFormat format, AdNetworkResult result) {
  if (format != AdFormat::RewardedVideo) return;
  _log.Debug(std::string("OnAdRequestResult: ") + ZorbitAd::Models::ToString(result));
  ZorAdController::AdRequestResult.Unsubscribe(resultToken_);
  resultToken_ = {};
  // A fill means a video was delivered, not watched, so the attempt stays open until AdFinished.
  // The other results end it here as not watched.
  if (result == AdNetworkResult::Fill) return;
  SetInterstitialDelay();
  ToggleRewardedButton(true);
  ZorAdController::AdFinished.Unsubscribe(finishedToken_);
  finishedToken_ = {};
  AdResulted.Raise(false);
}

void RewardedButtonBehaviour::OnAdFinished(AdFormat format, AdUserResult result) {
  if (format != AdFormat::RewardedVideo) return;
  SetInterstitialDelay();
  _log.Debug(std::string("OnAdFinished:") + ZorbitAd::Models::ToString(result));
  // Must precede AdResulted: a handler may start a new attempt, and unsubscribing afterwards would
  // remove that attempt's subscriptions.
  StopListening();
  // After a watched video, a button that isn't reusable stays off until OnEnable or a caller turns
  // it on again.
  if (result != AdUserResult::Watched || _isReusable) ToggleRewardedButton(true);
  AdResulted.Raise(result == AdUserResult::Watched);
  _rewardedAdStarted = false;
}

void RewardedButtonBehaviour::OnStartTimeout(uint64_t attempt) {
  // Only the attempt that scheduled it, and only while that attempt still waits for its start.
  if (attempt != attempt_ || _rewardedAdStarted || !startedToken_) return;
  _log.Debug("** Rewarded Ad Did not Started, Aborting **");
  StopWaitingForStart();
  // Takes the normal finish path, so the button comes back on and AdResulted reports false, as for
  // a video closed early.
  OnAdFinished(AdFormat::RewardedVideo, AdUserResult::Aborted);
}

void RewardedButtonBehaviour::ScaleAnimation() {
  auto& t = transform();
  // Stopping the running tween and resetting to 1 makes quick repeated calls start from the same
  // size.
  platform::Tweens::Kill(t);
  t.SetLocalScale(platform::Vector3(1, 1, 1));
  platform::Ref<platform::Transform> ref(&t);
  platform::TweenScale(t, 1.2f, 0.2f).OnComplete([ref] {
    if (auto* tr = ref.Get()) platform::TweenScale(*tr, 1.0f, 0.2f);
  });
}

void RewardedButtonExtensions::Start(RewardedButtonBehaviour& button, std::function<void(bool)> adResulted,
                                     std::function<void(bool)> connected) {
  // The empty reason makes StartRewarded use the button's own _reason.
  Start(button, "", std::move(adResulted), std::move(connected));
}

void RewardedButtonExtensions::Start(RewardedButtonBehaviour& button, const std::string& reason,
                                     std::function<void(bool)> adResulted, std::function<void(bool)> connected) {
  platform::Ref<RewardedButtonBehaviour> ref(&button);
  button.StartRewarded(
      [ref, adResulted, connected](bool isConnected) {
        if (connected) connected(isConnected);
        auto* b = ref.Get();
        // Subscribes once the connection is confirmed and before the attempt begins; offline,
        // adResulted is never called. The button is looked up after connected has run, since that
        // callback may have destroyed it.
        if (isConnected && b && adResulted) b->AdResulted.Subscribe(adResulted);
      },
      reason);
}

}  // namespace Game::Scripts::Views::Elements
