#pragma once
// The ready screens of the library: the loading, no-ads, no-internet, ad-consent and tracking
// pre-prompt overlays and the update-required popup. Their layouts are made in code (MakeLayout)
// when the scene gives a view without one.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/log/ZorLog.h"
#include "framework/navigation/OverlayView.h"
#include "framework/navigation/PopupView.h"
#include "gm/remote_settings/RemoteVariable.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace ZorbitTemplates {

// Sets the scene dimmer's alpha (none in the scene: nothing).
void SetDimmerAlpha(float alpha);

// The loading and no-ads overlays: the queen stands still and the screen is dimmed while open.
class StandStillOverlay : public ZorbitNavigation::OverlayView {
 public:
  using OverlayView::Open;
  void Open(const std::shared_ptr<ZorbitNavigation::OverlayParams>& params) override;
  void Close() override;
};

class LoadingOverlay : public StandStillOverlay {};
// Stays until the player closes it.
class AdsNotReadyOverlay : public StandStillOverlay {};

// Closes itself as soon as the connection is back.
class NoInternetOverlay : public ZorbitNavigation::OverlayView {
 public:
  using OverlayView::Open;
  void Open(const std::shared_ptr<ZorbitNavigation::OverlayParams>& params) override;
  void Close() override;
  void OnDestroy() override;

 private:
  platform::EventToken statusToken_;
};

// The ad-consent question: OK gives consent; a tap on a link of the text opens its https page.
class ConsentOverlay : public ZorbitNavigation::OverlayView, public platform::ui::IPointerClickHandler {
 public:
  platform::Ref<platform::ui::Text> _linkText;
  platform::Ref<platform::ui::Button> _okButton;

  void Awake() override;
  void OnOkButtonClicked();
  // The link under a screen point is opened as a URL; outside any link nothing happens.
  void OnTextClicked(platform::Vector2 screenPoint);
  void OnPointerClick(platform::ui::PointerEventData* e) override;
};

class IDFAAuthorizationOverlayParams : public ZorbitNavigation::OverlayParams {
 public:
  bool OpenedAtStart = false;
  bool IsInitial = false;
  IDFAAuthorizationOverlayParams(bool openedAtStart, bool isInitial, bool ignoreCloseButton = false,
                                 bool showBackgroundImage = true, bool animationEnabled = true);
};

// The tracking pre-prompt: counts its openings, keeps the banner hidden while open, glows its
// Allow button, and reports the player's decision.
class IDFAAuthorizationOverlay : public ZorbitNavigation::OverlayView {
 public:
  // A decision report: the event name and its parameters in order (integers as their text).
  struct Report {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Parameters;
  };
  // Raised with each decision report once the GM session is up; the analytics hub and the
  // attribution controller forward it.
  static inline platform::Event<Report> DecisionReported;
  // Sends a decision report to the analytics hub and the attribution SDK (subscribed to
  // DecisionReported before the first scene).
  static void ForwardDecision(const Report& report);

  std::string _totalShowCountKey = "attOverlayTotalShowCountKey";
  platform::Ref<platform::ui::Text> _headerText;
  platform::Ref<platform::ui::Text> _descriptionText;
  platform::Ref<platform::ui::Image> _glowImage;
  platform::Ref<platform::ui::Button> _allowButton;
  platform::Ref<platform::ui::Button> _laterButton;

  int32_t TotalShowCount() const;
  bool LastBannerVisibility() const { return _lastBannerVisibility; }

  void Awake() override;
  using OverlayView::Open;
  void Open(const std::shared_ptr<ZorbitNavigation::OverlayParams>& params) override;
  void Close() override;
  void OnDestroy() override;
  void AllowClicked();
  void LaterClicked();

 private:
  void SetTotalShowCount(int32_t value) const;
  void OnBannerVisibilityStateChanged(bool visible);
  void StartHidingBanner();
  void StopGlow();
  void ReportDecision(const std::string& decision);
  void Unsubscribe();

  std::unique_ptr<ZorbitGM::RemoteSettings::RemoteString> _headerString;
  std::unique_ptr<ZorbitGM::RemoteSettings::RemoteString> _descriptionString;
  std::shared_ptr<IDFAAuthorizationOverlayParams> _params;
  platform::Tween _glowTween;
  bool _lastBannerVisibility = false;
  platform::Color _initialGlowColor = platform::Color::white();
  std::string _toggleBannerKey;
  platform::EventToken statusToken_, visibilityToken_, requestToken_;
  ZorbitLog::ZorLog Log{"IDFAAuthorizationOverlay", ZorbitLog::DebugLevels::Debug};
};

// Asks for the newer version: stops the workers when a level is loaded; OK opens the store page.
class UpdateRequiredPopup : public ZorbitNavigation::PopupView {
 public:
  platform::Ref<platform::ui::Button> _okButton;

  void Awake() override;
  void OnEnable() override;
  void OnOkButtonClicked();
};

}  // namespace ZorbitTemplates
