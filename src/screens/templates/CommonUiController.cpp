/*
 * Connects two requests of the GM client to screens: an update demand registers a popup, and a
 * tracking request opens the pre-prompt overlay. If another overlay is open, the request waits for
 * the manager's Closed event, with its two flags kept in static members until then. Only one
 * request waits at a time, so a newer one replaces both the flags and the subscription.
 */
#include "screens/templates/CommonUiController.h"

#include <memory>

#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "gm/client/ZorGmControllerBase.h"
#include "gm/client/ZorGmIDFAController.h"
#include "platform/scene/LoadHooks.h"
#include "screens/templates/TemplateScreens.h"

namespace ZorbitTemplates {

namespace {
struct State {
  platform::EventToken update, prePrompt, overlayClosed;
  // The manager that issued overlayClosed, kept so that the token is returned to that same
  // manager.
  platform::Ref<ZorbitNavigation::OverlayManager> waitingOn;
};
State& S() {
  static State s;
  return s;
}
void StopWaitingForClose() {
  if (auto* overlays = S().waitingOn.Get()) overlays->Closed.Unsubscribe(S().overlayClosed);
  S().waitingOn = {};
  S().overlayClosed = {};
}

const bool kRegistered = [] {
  platform::LoadHooks::Register(platform::LoadHooks::When::BeforeFirstScene, [] { CommonUiController::Initialize(); });
  platform::LoadHooks::Register(platform::LoadHooks::When::AfterFirstScene,
                                [] { ZorbitGM::ZorGmIDFAController::Initialize(); });
  return true;
}();
}  // namespace

void CommonUiController::Initialize() {
  // Starting from Reset leaves one subscription per event even if Initialize runs again.
  Reset();
  S().update = ZorbitGM::ZorGmControllerBase::UpdateRequired.Subscribe([] { OnUpdateRequired(); });
  S().prePrompt = ZorbitGM::ZorGmIDFAController::IDFACustomUiAuthorizationInitiated.Subscribe(
      [](bool atStart, bool initial) { OnIDFACustomUiAuthorizationInitiated(atStart, initial); });
}

void CommonUiController::Reset() {
  ZorbitGM::ZorGmControllerBase::UpdateRequired.Unsubscribe(S().update);
  ZorbitGM::ZorGmIDFAController::IDFACustomUiAuthorizationInitiated.Unsubscribe(S().prePrompt);
  S().update = S().prePrompt = {};
  StopWaitingForClose();
  _openedAtStart = _isInitial = false;
}

void CommonUiController::OnUpdateRequired() {
  if (auto* popups = ZorbitNavigation::Nav::Popup())
    popups->Register(ZorbitNavigation::CommonContentTypes::UpdateRequiredPopup, ZorbitNavigation::NavigationType::Stack);
}

void CommonUiController::OnIDFACustomUiAuthorizationInitiated(bool openedAtStart, bool isInitial) {
  _openedAtStart = openedAtStart;
  _isInitial = isInitial;
  auto* overlays = ZorbitNavigation::Nav::Overlay();
  if (!overlays) return;
  if (!overlays->ActiveOverlayView()) {
    OpenPrePrompt();
    return;
  }
  StopWaitingForClose();
  S().waitingOn = overlays;
  S().overlayClosed = overlays->Closed.Subscribe([](const std::string&) {
    // The wait ends before the pre-prompt opens; otherwise the pre-prompt's own closing would
    // raise Closed and open it again.
    StopWaitingForClose();
    OpenPrePrompt();
  });
}

void CommonUiController::OpenPrePrompt() {
  // The last three values leave the close button in use and turn on the background image and the
  // animation.
  if (auto* overlays = ZorbitNavigation::Nav::Overlay())
    overlays->Open(std::make_shared<IDFAAuthorizationOverlayParams>(_openedAtStart, _isInitial, false, true, true));
}

}  // namespace ZorbitTemplates
