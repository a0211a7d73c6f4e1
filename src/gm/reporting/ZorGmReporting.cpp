#include "gm/reporting/ZorGmReporting.h"

#include "framework/timers/CoroutineController.h"
#include "gm/client/ZorGm.h"
#include "gm/client/ZorGmConfig.h"
#include "gm/client/ZorGmControllerBase.h"
#include "gm/client/ZorGmHelper.h"
#include "gm/reporting/GmPost.h"
#include "platform/core/NumberText.h"

namespace ZorbitGM {
namespace {

using platform::NumberText;
using ZorbitCoroutine::CoroutineController;

constexpr const char* kLimitedAdvertisingId = "00000000-0000-0000-0000-000000000000";

// The common form with the player id first.
platform::FormFields PlayerForm() {
  platform::FormFields form = ZorGm::CreateRequest();
  form.Add("playerId", NumberText::Int(ZorGm::PlayerId));
  return form;
}

bool Accepted(const platform::HttpResult& result) { return result.Completed() && result.status == 200; }

// HTTP 200 and the common answer rule; `answer` receives the answer's object.
bool AcceptedWithCode(const platform::HttpResult& result, nlohmann::json& answer) {
  return Accepted(result) && ZorGmHelper::GetServerResult(result.body, answer, ZorGm::Redact);
}

}  // namespace

ZorGmReporting::ZorGmReporting() {
  const LifeToken::Watch life = life_.watch();
  advertisingIdToken_ = ZorGmConfig::AdvertisingIdReceived.Subscribe([this, life] {
    if (LifeToken::Alive(life)) OnAdvertisingIdReceived();
  });
  if (ZorGmIDFAController::IDFAAuthorizationStatus == Models::IDFAAuthorizationStatus::NotDetermined) {
    statusSubscribed_ = true;
    statusToken_ = ZorGmIDFAController::AuthorizationStatusChanged.Subscribe([this, life](Models::IDFAAuthorizationStatus s) {
      if (!LifeToken::Alive(life)) return;
      ZorGmIDFAController::AuthorizationStatusChanged.Unsubscribe(statusToken_);
      statusSubscribed_ = false;
      if (s == Models::IDFAAuthorizationStatus::Authorized) UpdatePlayerAdvertisingId(true);
    });
  }
  session_ = std::make_unique<ZorGmSessionReporting>();
}

ZorGmReporting::~ZorGmReporting() {
  ZorGmConfig::AdvertisingIdReceived.Unsubscribe(advertisingIdToken_);
  if (statusSubscribed_) ZorGmIDFAController::AuthorizationStatusChanged.Unsubscribe(statusToken_);
}

void ZorGmReporting::AdStarted() { session_->OnAdStarted(); }
void ZorGmReporting::AdFinished() { session_->OnAdFinished(); }
void ZorGmReporting::SaveAdWatched(const ZorGmSessionReporting::ImpressionData& impression) {
  session_->SaveAdWatched(impression);
}
void ZorGmReporting::SaveAdWatched(ZorbitUtils::Models::AdFormat format) { session_->SaveAdWatched(format); }
void ZorGmReporting::UpdateEstimatedAdRevenue(double revenue, ZorbitUtils::Models::AdFormat format) {
  session_->UpdateEstimatedAdRevenue(revenue, format);
}

void ZorGmReporting::RetryLater(std::function<void()> action) {
  const LifeToken::Watch life = life_.watch();
  CoroutineController::DoAfterGivenTime(RetryInterval, [life, action = std::move(action)] {
    if (LifeToken::Alive(life)) action();
  });
}

// ---- attribution ----

void ZorGmReporting::UpdatePlayerAttribution() {
  CoroutineController::StartCoroutine(UpdatePlayerAttributionRoutine(life_.watch()));
}

platform::NamedRoutine<"ZorGmReporting::UpdatePlayerAttributionRoutine"> ZorGmReporting::UpdatePlayerAttributionRoutine(
    LifeToken::Watch life) {
  auto config = ZorGm::Config();
  if (!ZorGm::IsInitialized() || !config) {
    log_.Warning("Zorbit GM is NOT initialized yet!", "UpdatePlayerAdjustAttributionRoutine");
    co_return;
  }
  const std::string conversionData = config->ConversionData();
  if (conversionData.empty()) {
    log_.Warning("Conversion Data is EMPTY!");
    co_return;
  }
  if (config->IsAttributionUpdated()) {
    log_.Warning("Player Attribution data is ALREADY updated!");
    co_return;
  }
  platform::FormFields form = PlayerForm();
  form.Add("conversionData", conversionData);
  auto operation = ZorGm::PostToTracker("/updatePlayerAppsFlyerAttributes", form, RetryInterval);
  log_.Debug("Sending UpdatePlayerAppsFlyerAttributes request");
  platform::Wait answered = platform::WaitFor(operation);
  co_yield std::move(answered);
  if (!LifeToken::Alive(life)) co_return;

  const platform::HttpResult& result = operation->Result();
  nlohmann::json answer;
  if (AcceptedWithCode(result, answer)) {
    config->SetIsAttributionUpdated(true);
    AttributionAnswer = answer;
    auto take = [&answer](const char* key, auto set) {
      auto it = answer.find(key);
      if (it != answer.end() && !it->is_null()) set(ZorGmHelper::TextOf(*it));
    };
    take("refSource", [&](const std::string& v) { config->SetRefSource(v); });
    take("refCampaign", [&](const std::string& v) { config->SetRefCampaign(v); });
    take("refAdGroup", [&](const std::string& v) { config->SetRefAdGroup(v); });
    take("refCreative", [&](const std::string& v) { config->SetRefCreative(v); });
    log_.Debug("Player Attribution data is updated successfully:\nRefSource:" + config->RefSource() +
               "\nRefCampaign:" + config->RefCampaign() + "\nRefAdGroup:" + config->RefAdGroup() +
               "\nRefCreative:" + config->RefCreative());
    co_return;
  }
  log_.Error(GmPost::FailureText("UpdatePlayerAppsFlyerAttribution FAILED!", result));
  RetryLater([this] { UpdatePlayerAttribution(); });
}

// ---- advertising id ----

void ZorGmReporting::OnAdvertisingIdReceived() {
  const LifeToken::Watch life = life_.watch();
  ZorGmControllerBase::DoAfterInitialized([this, life] {
    if (!LifeToken::Alive(life)) return;
    auto config = ZorGm::Config();
    if (config && config->IsFirstSession)
      UpdatePlayerAdvertisingId(false);
    else
      log_.Debug("Not First Session, Skip Advertiser Id Update");
  });
}

void ZorGmReporting::UpdatePlayerAdvertisingId(bool skipAdvertisingIdUpdated) {
  CoroutineController::StartCoroutine(ReportAdvertisingIdCoroutine(life_.watch(), skipAdvertisingIdUpdated));
}

platform::NamedRoutine<"ZorGmReporting::ReportAdvertisingIdCoroutine"> ZorGmReporting::ReportAdvertisingIdCoroutine(
    LifeToken::Watch life, bool skip) {
  auto config = ZorGm::Config();
  const std::string advertisingId = config ? config->AdvertisingId() : std::string();
  if (advertisingId.empty() || advertisingId == kLimitedAdvertisingId) co_return;
  if (!ZorGm::IsInitialized()) {
    log_.Warning("Zorbit GM is NOT initialized yet!", "ReportAdvertisingIdCoroutine");
    ZorGm::DoAfterInitialized([this, life, skip] {
      if (LifeToken::Alive(life)) UpdatePlayerAdvertisingId(skip);
    });
    co_return;
  }
  if (!skip && config->IsAdvertisingIdUpdated()) {
    log_.Info("Advertising Id is ALREADY Sent!");
    co_return;
  }
  platform::FormFields form = PlayerForm();
  form.Add("advertiserId", advertisingId);
  auto operation = ZorGm::PostToTracker("/updatePlayerAdvertiserId", form, RetryInterval);
  log_.Debug("Sending updatePlayerAdvertiserId request");
  platform::Wait answered = platform::WaitFor(operation);
  co_yield std::move(answered);
  if (!LifeToken::Alive(life)) co_return;

  if (Accepted(operation->Result())) {
    log_.Debug("Player Advertising Id is updated successfully");
    config->SetIsAdvertisingIdUpdated(true);
    co_return;
  }
  log_.Error("Player Advertising Id could NOT be updated! Retrying...");
  RetryLater([this, skip] { UpdatePlayerAdvertisingId(skip); });
}

// ---- push token ----

void ZorGmReporting::UpdatePushToken(const std::string& pushToken, const std::string& secondId) {
  log_.Debug("Push token received; it is sent once the GM handshake has succeeded.");
  const LifeToken::Watch life = life_.watch();
  ZorGm::DoAfterInitialized([this, life, pushToken, secondId] {
    if (LifeToken::Alive(life)) CoroutineController::StartCoroutine(UpdatePushTokenRoutine(life, pushToken, secondId));
  });
}

platform::NamedRoutine<"ZorGmReporting::UpdatePushTokenRoutine"> ZorGmReporting::UpdatePushTokenRoutine(
    LifeToken::Watch life, std::string token, std::string secondId) {
  auto config = ZorGm::Config();
  if (token.empty()) {
    log_.Error("Push token can NOT be empty");
    co_return;
  }
  if (config && config->IsPushTokenSent()) {
    log_.Warning("PushToken is ALREADY updated!", "UpdatePushTokenRoutine");
    co_return;
  }
  if (!ZorGm::IsInitialized() || !config) {
    log_.Warning("Zorbit GM is NOT initialized yet!", "UpdatePushTokenRoutine");
    co_return;
  }
  platform::FormFields form = PlayerForm();
  form.Add("pushToken", token);
  auto operation = ZorGm::PostToTracker("/updatePlayerPushAttributes", form, RetryInterval);
  platform::Wait answered = platform::WaitFor(operation);
  co_yield std::move(answered);
  if (!LifeToken::Alive(life)) co_return;

  nlohmann::json answer;
  const platform::HttpResult& result = operation->Result();
  if (AcceptedWithCode(result, answer)) {
    log_.Debug("Push Token is updated successfully");
    config->SetIsPushTokenSent(true);
    co_return;
  }
  log_.Error(GmPost::FailureText("Push Attributes Update FAILED!", result));
  RetryLater([this, token, secondId] { UpdatePushToken(token, secondId); });
}

// ---- A-B test ----

void ZorGmReporting::UpdateAbTestAttributes(int32_t abTestId, int32_t abTestGroup, std::function<void(bool)> callback) {
  CoroutineController::StartCoroutine(
      UpdateAbTestAttributesCoroutine(life_.watch(), abTestId, abTestGroup, std::move(callback)));
}

platform::NamedRoutine<"ZorGmReporting::UpdateAbTestAttributesCoroutine"> ZorGmReporting::UpdateAbTestAttributesCoroutine(
    LifeToken::Watch life, int32_t abTestId, int32_t abTestGroup, std::function<void(bool)> callback) {
  if (!ZorGm::IsInitialized()) {
    log_.Warning("Zorbit GM is NOT initialized yet!", "UpdateAbTestAttributesCoroutine");
    co_return;
  }
  platform::FormFields form = PlayerForm();
  form.Add("abTestId", NumberText::Int(abTestId));
  form.Add("abTestGroup", NumberText::Int(abTestGroup));
  auto operation = ZorGm::PostToTracker("/updatePlayerAbTestAttributes", form, RetryInterval);
  log_.Debug("Sending updatePlayerAbTestAttributes request");
  platform::Wait answered = platform::WaitFor(operation);
  co_yield std::move(answered);
  if (!LifeToken::Alive(life)) co_return;

  const bool accepted = Accepted(operation->Result());
  if (accepted)
    log_.Debug("AB Test Attributes is updated successfully");
  else
    log_.Error("AB Test update FAILED!");
  if (callback) callback(accepted);
}

}  // namespace ZorbitGM
