#pragma once
// The reporting facade of the GM client (ZorGm::Reporting()): forwards the ad calls to the
// session reporter and sends the player-attribute updates (attribution conversion data, the
// advertising id, a push token, an A-B test assignment). The first three are sent once per
// installation and retried every 10 seconds of real time until the server accepts them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/device/AdFormat.h"
#include "framework/log/ZorLog.h"
#include "gm/client/LifeToken.h"
#include "gm/client/ZorGmIDFAController.h"
#include "gm/reporting/ZorGmSessionReporting.h"
#include "platform/core/Event.h"
#include "platform/routines/Routine.h"

namespace ZorbitGM {

class ZorGmReporting {
 public:
  static constexpr int32_t RetryInterval = 10;

  // The answer parameters of the last accepted attribution post.
  static inline nlohmann::json AttributionAnswer;

  ZorGmReporting();
  ~ZorGmReporting();
  ZorGmReporting(const ZorGmReporting&) = delete;
  ZorGmReporting& operator=(const ZorGmReporting&) = delete;

  // Ad calls, forwarded to the session reporter.
  void AdStarted();
  void AdFinished();
  void SaveAdWatched(const ZorGmSessionReporting::ImpressionData& impression);
  void SaveAdWatched(ZorbitUtils::Models::AdFormat format);
  void UpdateEstimatedAdRevenue(double revenue, ZorbitUtils::Models::AdFormat format);

  // "/updatePlayerAppsFlyerAttributes" with the stored conversion data.
  void UpdatePlayerAttribution();
  // "/updatePlayerAdvertiserId" with the stored advertising id; unless `skipAdvertisingIdUpdated`,
  // not when the handshake already carried it.
  void UpdatePlayerAdvertisingId(bool skipAdvertisingIdUpdated);
  // "/updatePlayerPushAttributes" once the handshake has succeeded. The token is neither logged
  // nor stored; the second id is carried along and never sent.
  void UpdatePushToken(const std::string& pushToken, const std::string& secondId);
  // "/updatePlayerAbTestAttributes"; the callback learns whether the server answered 200. No retry.
  void UpdateAbTestAttributes(int32_t abTestId, int32_t abTestGroup, std::function<void(bool)> callback);

  ZorGmSessionReporting& SessionReporting() { return *session_; }

  static void ResetStatics() { AttributionAnswer = nullptr; }

 private:
  void OnAdvertisingIdReceived();
  platform::NamedRoutine<"ZorGmReporting::UpdatePlayerAttributionRoutine"> UpdatePlayerAttributionRoutine(
      LifeToken::Watch life);
  platform::NamedRoutine<"ZorGmReporting::ReportAdvertisingIdCoroutine"> ReportAdvertisingIdCoroutine(
      LifeToken::Watch life, bool skip);
  platform::NamedRoutine<"ZorGmReporting::UpdatePushTokenRoutine"> UpdatePushTokenRoutine(LifeToken::Watch life,
                                                                                          std::string token,
                                                                                          std::string secondId);
  platform::NamedRoutine<"ZorGmReporting::UpdateAbTestAttributesCoroutine"> UpdateAbTestAttributesCoroutine(
      LifeToken::Watch life, int32_t abTestId, int32_t abTestGroup, std::function<void(bool)> callback);
  // Runs `action` after the retry interval of real time, while this facade lives.
  void RetryLater(std::function<void()> action);

  ZorbitLog::ZorLog log_{"ZorGm", ZorbitLog::DebugLevels::Debug};
  std::unique_ptr<ZorGmSessionReporting> session_;
  platform::EventToken advertisingIdToken_, statusToken_;
  bool statusSubscribed_ = false;
  LifeToken life_;
};

}  // namespace ZorbitGM
