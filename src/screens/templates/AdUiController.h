#pragma once
// Wires the ad API to the ad screens: the loading overlay while a rewarded video is being
// fetched, the no-ads overlay when none can be had, and the consent overlay when the ads layer
// asks for consent. Initialize runs once when the application loads; the scene component
// listens for the consent request while it lives.

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace ZorbitAd::UI {

class AdUiController : public platform::Component {
 public:
  static void Initialize();
  // Undoes Initialize (for tests).
  static void Reset();

  void Awake() override;
  void OnDestroy() override;

 private:
  static void OnStartedToWaitForRewardedVideo();
  static void StopWaiting();
  static void OnConsentTriggered();

  platform::EventToken consentToken_;
};

}  // namespace ZorbitAd::UI
