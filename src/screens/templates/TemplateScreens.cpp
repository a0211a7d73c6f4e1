/*
 * Implements the overlays for loading, missing ads, lost connection, consent and tracking, and the
 * update popup. Buttons are wired in Awake, and the callbacks hold a Ref that they test, since an
 * event can arrive after its screen has gone. The tracking overlay carries most of the state: Open
 * counts the showing, subscribes to status and banner events and keeps the banner hidden, and
 * Close ends the subscriptions and brings the banner back. Its decisions leave through the static
 * DecisionReported event, which a load hook connects to ForwardDecision.
 */
#include "screens/templates/TemplateScreens.h"

#include <cstdlib>

#include "ads/analytics/ZorAnalyticsController.h"
#include "ads/attribution/ZorGMAppsFlyerController.h"
#include "ads/facade/ZorAdController.h"
#include "ants/queen/QueenAntMovementBehaviour.h"
#include "framework/connectivity/InternetConnectionController.h"
#include "framework/timers/CoroutineController.h"
#include "game/flow/InGameController.h"
#include "gm/client/ZorGm.h"
#include "gm/client/ZorGmIDFAController.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/Prefs.h"
#include "platform/routines/Routine.h"
#include "platform/scene/LoadHooks.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiTweens.h"
#include "screens/elements/BackgroundBlackenElement.h"

namespace ZorbitTemplates {

namespace {
using ZorbitAd::ZorAdController;
using ZorbitAd::Models::AdFormat;
using ZorbitAd::Models::AdNetworkResult;
using ZorbitGM::ZorGmIDFAController;

void SetQueenOnLoading(bool loading) {
  if (auto* queen = platform::Scene::FindObjectOfType<CpiTemplate::Game::Scripts::Behaviours::QueenAntMovementBehaviour>())
    queen->SetIsOnLoading(loading);
}
// A screen without the button gets no listener, so callers pass the result of Get unchecked.
// Listeners add up, which is why this is called from Awake and not from Open.
void Listen(platform::ui::Button* button, std::function<void()> onClick) {
  if (button) button->onClick.AddListener(std::move(onClick));
}
std::string Bool(bool value) { return value ? "True" : "False"; }

constexpr const char* kHeaderDefault =
    "<b><color=#02CE55>Allow now</color></b>, so you will not be distracted by random ads later!";
constexpr const char* kDescriptionDefault = "97% of users want to see tailored ads.";
}  // namespace

COLONY_COMPONENT(LoadingOverlay, "ZorbitTemplates", [](auto& f) {
  f.template Inherit<ZorbitNavigation::OverlayView>();
});
COLONY_COMPONENT(AdsNotReadyOverlay, "ZorbitTemplates", [](auto& f) {
  f.template Inherit<ZorbitNavigation::OverlayView>();
});
COLONY_COMPONENT(NoInternetOverlay, "ZorbitTemplates", [](auto& f) {
  f.template Inherit<ZorbitNavigation::OverlayView>();
});
COLONY_COMPONENT(ConsentOverlay, "ZorbitTemplates", [](auto& f) {
  f.template Inherit<ZorbitNavigation::OverlayView>();
  f.Field("_linkText", &ConsentOverlay::_linkText);
  f.Field("_okButton", &ConsentOverlay::_okButton);
});
COLONY_COMPONENT(IDFAAuthorizationOverlay, "ZorbitTemplates", [](auto& f) {
  f.template Inherit<ZorbitNavigation::OverlayView>();
  f.Field("_headerText", &IDFAAuthorizationOverlay::_headerText);
  f.Field("_descriptionText", &IDFAAuthorizationOverlay::_descriptionText);
  f.Field("_glowImage", &IDFAAuthorizationOverlay::_glowImage);
  f.Field("_allowButton", &IDFAAuthorizationOverlay::_allowButton);
  f.Field("_laterButton", &IDFAAuthorizationOverlay::_laterButton);
});
COLONY_COMPONENT(UpdateRequiredPopup, "ZorbitTemplates", [](auto& f) {
  f.template Inherit<ZorbitNavigation::PopupView>();
  f.Field("_okButton", &UpdateRequiredPopup::_okButton);
});

// The screens share one dimmer, so an overlay that darkens it in Open has to set it back to 0 in
// Close.
void SetDimmerAlpha(float alpha) {
  if (auto* dimmer = CpiTemplate::Game::Scripts::Views::Elements::BackgroundBlackenElement::Instance())
    dimmer->SetRawImageAlpha(alpha);
}

// --- loading and no-ads ---

void StandStillOverlay::Open(const std::shared_ptr<ZorbitNavigation::OverlayParams>& params) {
  SetQueenOnLoading(true);
  SetDimmerAlpha(0.4f);
  OverlayView::Open(params);
}

// Undoes both steps of Open; without it the queen would stay in the loading state and the
// background dark.
void StandStillOverlay::Close() {
  SetQueenOnLoading(false);
  SetDimmerAlpha(0);
  OverlayView::Close();
}

// --- no internet ---

void NoInternetOverlay::Open(const std::shared_ptr<ZorbitNavigation::OverlayParams>& params) {
  SetDimmerAlpha(0.4f);
  OverlayView::Open(params);
  // A second Open without a Close would otherwise leave two handlers and only the newer token.
  ZorbitUtils::InternetConnectionController::StatusChanged.Unsubscribe(statusToken_);
  statusToken_ = ZorbitUtils::InternetConnectionController::StatusChanged.Subscribe(
      [ref = platform::Ref<NoInternetOverlay>(this)](bool connected) {
        if (ref && connected) ref->Close();
      });
}

void NoInternetOverlay::Close() {
  SetDimmerAlpha(0);
  OverlayView::Close();
  ZorbitUtils::InternetConnectionController::StatusChanged.Unsubscribe(statusToken_);
  statusToken_ = {};
}

// Covers an overlay destroyed while open, when Close has not returned the token.
void NoInternetOverlay::OnDestroy() { ZorbitUtils::InternetConnectionController::StatusChanged.Unsubscribe(statusToken_); }

// --- consent ---

void ConsentOverlay::Awake() {
  Listen(_okButton.Get(), [ref = platform::Ref<ConsentOverlay>(this)] {
    if (ref) ref->OnOkButtonClicked();
  });
}

void ConsentOverlay::OnOkButtonClicked() {
  if (auto* ads = ZorAdController::Instance()) ads->SetContent(true);
  Close();
}

void ConsentOverlay::OnTextClicked(platform::Vector2 screenPoint) {
  auto* text = _linkText.Get();
  if (!text) return;
  // An empty result stands for a tap beside the links and opens nothing.
  const std::string link = text->LinkAt(screenPoint);
  if (!link.empty()) platform::UrlOpener::Open(link, /*httpsOnly=*/true);
}

void ConsentOverlay::OnPointerClick(platform::ui::PointerEventData* e) {
  if (e) OnTextClicked(e->position);
}

// --- tracking pre-prompt ---

IDFAAuthorizationOverlayParams::IDFAAuthorizationOverlayParams(bool openedAtStart, bool isInitial,
                                                               bool ignoreCloseButton, bool showBackgroundImage,
                                                               bool animationEnabled)
    : OverlayParams(ZorbitNavigation::CommonContentTypes::IDFAAuthorizationOverlay, ignoreCloseButton,
                    showBackgroundImage, animationEnabled),
      OpenedAtStart(openedAtStart),
      IsInitial(isInitial) {}

// Kept in the preferences, so it counts showings across sessions; a missing key reads as 0.
int32_t IDFAAuthorizationOverlay::TotalShowCount() const {
  return platform::Prefs::Instance().GetInt(_totalShowCountKey, 0);
}
void IDFAAuthorizationOverlay::SetTotalShowCount(int32_t value) const {
  platform::Prefs::Instance().SetInt(_totalShowCountKey, value);
}

void IDFAAuthorizationOverlay::Awake() {
  _headerString = std::make_unique<ZorbitGM::RemoteSettings::RemoteString>("idfaAuthorizationHeader", kHeaderDefault);
  _descriptionString =
      std::make_unique<ZorbitGM::RemoteSettings::RemoteString>("idfaAuthorizationDesc", kDescriptionDefault);
  // Taken before any tween changes the alpha, because Open and StopGlow derive their colours from
  // it.
  if (auto* glow = _glowImage.Get()) _initialGlowColor = glow->color;
  // The instance address makes the key unique among living overlays, so stopping one overlay's
  // loop leaves another's running.
  _toggleBannerKey = "IDFAAuthorizationOverlay.HideBanner." + std::to_string(reinterpret_cast<uintptr_t>(this));
  platform::Ref<IDFAAuthorizationOverlay> ref(this);
  Listen(_allowButton.Get(), [ref] {
    if (ref) ref->AllowClicked();
  });
  Listen(_laterButton.Get(), [ref] {
    if (ref) ref->LaterClicked();
  });
}

void IDFAAuthorizationOverlay::Open(const std::shared_ptr<ZorbitNavigation::OverlayParams>& params) {
  _params = std::dynamic_pointer_cast<IDFAAuthorizationOverlayParams>(params);
  // Missing parameters or ones of another type fall back to false for both flags, so the button
  // handlers never report those of an earlier opening.
  if (!_params) _params = std::make_shared<IDFAAuthorizationOverlayParams>(false, false);
  // Raised before a button can be pressed, so the first showing goes from 0 to 1 and its decision
  // reports Count 1.
  SetTotalShowCount(TotalShowCount() + 1);
  platform::Ref<IDFAAuthorizationOverlay> ref(this);
  Unsubscribe();
  statusToken_ = ZorGmIDFAController::AuthorizationStatusChanged.Subscribe([ref](auto) {
    if (ref) ref->Close();
  });
  auto* ads = ZorAdController::Instance();
  // A visible banner is hidden at once. Otherwise two events are watched, the banner turning
  // visible and a banner request being filled, and either starts the hiding; _lastBannerVisibility
  // then tells Close to show the banner again.
  if (ads && ads->IsBannerVisible()) {
    _lastBannerVisibility = true;
    StartHidingBanner();
  } else {
    visibilityToken_ = ZorAdController::BannerVisibilityStateChanged.Subscribe([ref](bool visible) {
      if (ref) ref->OnBannerVisibilityStateChanged(visible);
    });
    requestToken_ = ZorAdController::AdRequestResult.Subscribe([ref](AdFormat format, AdNetworkResult result) {
      if (!ref || format != AdFormat::Banner || result != AdNetworkResult::Fill) return;
      ZorAdController::AdRequestResult.Unsubscribe(ref->requestToken_);
      ref->_lastBannerVisibility = true;
      ref->StartHidingBanner();
    });
  }
  OverlayView::Open(params);
  if (auto* header = _headerText.Get()) header->text = _headerString->Value;
  if (auto* description = _descriptionText.Get()) description->text = _descriptionString->Value;
  if (auto* glow = _glowImage.Get()) {
    platform::Color faded = _initialGlowColor;
    faded.a = 0;
    _glowTween.Kill();
    // Endless yoyo: the alpha runs down to 0 in 0.6 seconds and back up in the next 0.6, until the
    // tween is killed.
    _glowTween = platform::ui::TweenColor(*glow, faded, 0.6f).SetLoops(-1, platform::LoopType::Yoyo);
  }
}

void IDFAAuthorizationOverlay::OnBannerVisibilityStateChanged(bool visible) {
  Log.Debug(std::string("****** OnBannerVisibilityStateChanged: ") + (visible ? "True" : "False"));
  if (!visible) return;
  ZorAdController::BannerVisibilityStateChanged.Unsubscribe(visibilityToken_);
  _lastBannerVisibility = true;
  StartHidingBanner();
}

// Hides the banner at once and then again every 0.1 seconds, so one that the ads layer shows in
// between disappears on the next pass. The loop has no end of its own: it runs until StopCoroutine
// is called with the same key, in Close or OnDestroy.
void IDFAAuthorizationOverlay::StartHidingBanner() {
  auto hide = []() -> platform::Routine {
    for (;;) {
      if (auto* ads = ZorAdController::Instance()) ads->ToggleBannerVisibility(false);
      co_yield platform::WaitForSeconds(0.1);
    }
  };
  ZorbitCoroutine::CoroutineController::StartCoroutine(_toggleBannerKey, hide());
}

// The tween goes first, as a running one would overwrite the colour. Only red, green and blue come
// from Awake; alpha is forced to 1, wherever the fade stood.
void IDFAAuthorizationOverlay::StopGlow() {
  _glowTween.Kill();
  if (auto* glow = _glowImage.Get()) {
    platform::Color full = _initialGlowColor;
    full.a = 1;
    glow->color = full;
  }
}

void IDFAAuthorizationOverlay::AllowClicked() {
  StopGlow();
  ReportDecision("Allow");
  const bool atStart = _params && _params->OpenedAtStart;
  const bool initial = _params && _params->IsInitial;
  // This can change the status and so close the overlay through statusToken_; the activeSelf test
  // below avoids closing it twice.
  ZorGmIDFAController::RequestAuthorization(atStart, initial);
  // With no platform prompt to answer (NotNecessary) the status never changes: close now.
  if (ZorGmIDFAController::IDFAAuthorizationStatus == ZorbitGM::Models::IDFAAuthorizationStatus::NotNecessary &&
      gameObject().activeSelf())
    Close();
}

// No authorization is requested on this path, so the controller's callback is run from here, after
// Close has restored the banner.
void IDFAAuthorizationOverlay::LaterClicked() {
  ReportDecision("Later");
  Close();
  ZorGmIDFAController::ExecuteCallback();
}

void IDFAAuthorizationOverlay::Unsubscribe() {
  ZorGmIDFAController::AuthorizationStatusChanged.Unsubscribe(statusToken_);
  ZorAdController::BannerVisibilityStateChanged.Unsubscribe(visibilityToken_);
  ZorAdController::AdRequestResult.Unsubscribe(requestToken_);
  statusToken_ = visibilityToken_ = requestToken_ = {};
}

// Subscriptions end first, so their events cannot call back in during the closing. The hiding loop
// has to stop before the banner is shown again, or its next pass would hide it within 0.1 seconds.
void IDFAAuthorizationOverlay::Close() {
  Unsubscribe();
  ZorbitCoroutine::CoroutineController::StopCoroutine(_toggleBannerKey);
  OverlayView::Close();
  StopGlow();
  if (_lastBannerVisibility) {
    _lastBannerVisibility = false;
    if (auto* ads = ZorAdController::Instance()) ads->ToggleBannerVisibility(true);
  }
}

// The loop runs in the coroutine controller and not in this object, so it would go on hiding
// banners if it were not stopped here.
void IDFAAuthorizationOverlay::OnDestroy() {
  Unsubscribe();
  ZorbitCoroutine::CoroutineController::StopCoroutine(_toggleBannerKey);
  _glowTween.Kill();
}

void IDFAAuthorizationOverlay::ReportDecision(const std::string& decision) {
  const bool atStart = _params && _params->OpenedAtStart;
  const bool initial = _params && _params->IsInitial;
  const int32_t count = TotalShowCount();
  // Everything is captured by value because the call may run later, when the overlay is closed or
  // destroyed and the count has moved on.
  ZorbitGM::ZorGm::DoAfterInitialized([decision, atStart, initial, count, log = Log] {
    auto config = ZorbitGM::ZorGm::Config();
    const int32_t abTestId = config ? config->AbTestId : 0;
    const int32_t abTestGroup = config ? config->AbTestGroup : 0;
    log.Debug("AbTestId: " + std::to_string(abTestId) + ", AbTestGroup: " + std::to_string(abTestGroup) +
              ", Result: " + decision + ", AtStart: " + Bool(atStart) + ", IsInitial: " + Bool(initial) +
              ", Count: " + std::to_string(count));
    DecisionReported.Raise(Report{"ATTCustomOverlay",
                                  {{"AbTestId", std::to_string(abTestId)},
                                   {"AbTestGroup", std::to_string(abTestGroup)},
                                   {"Result", decision},
                                   {"AtStart", Bool(atStart)},
                                   {"IsInitial", Bool(initial)},
                                   {"Count", std::to_string(count)}}});
  });
}

void IDFAAuthorizationOverlay::ForwardDecision(const Report& report) {
  // The analytics hub takes the counts and the A-B test as integers, the attribution SDK texts.
  ZorbitAnalytics::AnalyticsParameters parameters = ZorbitAnalytics::AnalyticsParameters::object();
  for (const auto& [key, value] : report.Parameters) {
    // For example, Count arrives as the text 3 and becomes the integer 3, while AtStart stays the
    // text True.
    if (key == "AbTestId" || key == "AbTestGroup" || key == "Count")
      parameters[key] = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
    else
      parameters[key] = value;
  }
  ZorbitAnalytics::ZorAnalyticsController::Report(report.Name, std::nullopt, parameters);
  if (auto* attribution = ZorbitGMAppsFlyer::ZorGMAppsFlyerController::Instance())
    attribution->Report(report.Name, report.Parameters);
}

namespace {
const bool kDecisionsForwarded = platform::LoadHooks::Register(platform::LoadHooks::When::BeforeFirstScene, [] {
  // The flag keeps one subscription even if the hook fires again; a second would send each
  // decision twice.
  static bool subscribed = false;
  if (subscribed) return;
  subscribed = true;
  IDFAAuthorizationOverlay::DecisionReported.Subscribe(
      [](const IDFAAuthorizationOverlay::Report& report) { IDFAAuthorizationOverlay::ForwardDecision(report); });
});
}  // namespace

// --- update required ---

void UpdateRequiredPopup::Awake() {
  Listen(_okButton.Get(), [ref = platform::Ref<UpdateRequiredPopup>(this)] {
    if (ref) ref->OnOkButtonClicked();
  });
}

void UpdateRequiredPopup::OnEnable() {
  auto* game = Game::Scripts::Controllers::InGameController::Instance();
  // Without a game or a current level there are no workers to stop. Nothing in this popup lifts
  // the flag again.
  if (auto* level = game ? game->CurrentLevel.Get() : nullptr) level->WorkersMustStop = true;
}

// The popup is not closed here, so it still shows when the player returns from the store.
void UpdateRequiredPopup::OnOkButtonClicked() { ZorbitGM::ZorGm::OpenStorePage(); }

}  // namespace ZorbitTemplates
