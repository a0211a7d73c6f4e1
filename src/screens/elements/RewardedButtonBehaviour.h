#pragma once
// The one way the game asks for a rewarded video: checks the connection, asks the ad API for a
// video, keeps its button off while a ready video is expected to start, aborts an attempt whose
// video has not started within the remote time-out, and reports each attempt's outcome through
// AdResulted(watched). Callers subscribe to AdResulted before they start and unsubscribe in their
// handler.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/facade/AdModels.h"
#include "framework/log/ZorLog.h"
#include "gm/remote_settings/RemoteVariable.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

namespace Game::Scripts::Views::Elements {

class RewardedButtonBehaviour : public platform::Component {
 public:
  static inline platform::Event<ZorbitAd::Models::AdFormat> AdStarted;
  platform::Event<bool> AdResulted;

  platform::Ref<platform::ui::Button> _rewardedButton;
  std::string _reason;
  bool _isReusable = false;

  bool IsInteractable() const;
  platform::ui::Button* RewardedButton() const { return _rewardedButton.Get(); }

  // Checks the connection (the callback, when set, gets the result) and starts when connected.
  void StartRewarded(const std::function<void(bool)>& connectionCallback, const std::string& reason);
  // Starts without the connection check.
  void StartRewarded(const std::string& reason);
  // The connection flag; offline it also opens "NoInternetOverlay".
  static bool CheckConnection();
  void ToggleRewardedButton(bool interactable);
  void ScaleAnimation();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnAdStarted(ZorbitAd::Models::AdFormat format);
  void OnPauseStateChanged(bool paused);
  void OnAdRequestResult(ZorbitAd::Models::AdFormat format, ZorbitAd::Models::AdNetworkResult result);
  void OnAdFinished(ZorbitAd::Models::AdFormat format, ZorbitAd::Models::AdUserResult result);
  void OnStartTimeout(uint64_t attempt);
  void StopWaitingForStart();
  void StopListening();

  std::unique_ptr<ZorbitGM::RemoteSettings::RemoteFloat> _rewardedStartTimeout;
  bool _rewardedAdStarted = false;
  uint64_t attempt_ = 0;
  platform::EventToken finishedToken_, resultToken_, startedToken_, pauseToken_;
  ZorbitLog::ZorLog _log{"RewardedButtonBehaviour", ZorbitLog::DebugLevels::Debug};
};

// Start forms that subscribe a result callback once connected.
struct RewardedButtonExtensions {
  static void Start(RewardedButtonBehaviour& button, std::function<void(bool)> adResulted,
                    std::function<void(bool)> connected);
  static void Start(RewardedButtonBehaviour& button, const std::string& reason, std::function<void(bool)> adResulted,
                    std::function<void(bool)> connected);
};

}  // namespace Game::Scripts::Views::Elements
