#pragma once
// Starts an interstitial during play as soon as every gate allows it: the game has started, the
// ad layer is out of its interstitial cooldown, the queen allows it, no earlier request of this
// controller is pending, the device is online, the short re-arm delay has passed and the game
// controller's rewarded-video delay is over. The gates are checked every physics step; the pacing
// itself is the ad layer's cooldown.

#include "ads/facade/AdModels.h"
#include "framework/log/ZorLog.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Controllers {

class InGameInterstitialController : public platform::Component {
 public:
  // Real seconds after a start before the gates may start another one.
  static constexpr float RearmDelaySeconds = 0.5f;

  ZorbitLog::ZorLog Log{"InGameInterstitialController", ZorbitLog::DebugLevels::Debug};

  bool IsInitialized() const { return initialized_; }
  bool IsInterstitialStarted() const { return interstitialStarted_; }
  bool IsTimerEnabled() const { return timerEnabled_; }

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  bool GatesOpen() const;
  void StartInstantInterstitial();
  void OnAdRequestResult(ZorbitAd::Models::AdFormat format, ZorbitAd::Models::AdNetworkResult result);
  void OnAdFinished(ZorbitAd::Models::AdFormat format, ZorbitAd::Models::AdUserResult result);
  void Finish(const char* line);
  void Unsubscribe();

  bool initialized_ = false;
  bool interstitialStarted_ = false;
  bool timerEnabled_ = true;
  platform::EventToken requestToken_, finishedToken_;
  bool subscribed_ = false;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
