/*
 * Tests on each physics step whether an interstitial may start, and keeps at most one request
 * pending. Starting one closes two gates held here: interstitialStarted_ until the ad layer
 * answers, and timerEnabled_ until the re-arm delay has run. The request result and the finished
 * event both lead to Finish, so whichever comes first drops both subscriptions and reopens the
 * first gate.
 */
#include "game/flow/InGameInterstitialController.h"

#include "ads/facade/ZorAdController.h"
#include "ants/queen/QueenAntBehaviour.h"
#include "framework/connectivity/InternetConnectionController.h"
#include "framework/timers/CoroutineController.h"
#include "game/flow/GameController.h"
#include "platform/core/Ref.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Controllers {

COLONY_COMPONENT_NOFIELDS(InGameInterstitialController, "CpiTemplate.Game.Scripts.Controllers");

namespace {
using ::Game::Scripts::Controllers::GameController;
using ZorbitAd::ZorAdController;
using ZorbitAd::Models::AdFormat;
}  // namespace

void InGameInterstitialController::Start() {
  interstitialStarted_ = false;
  timerEnabled_ = true;
  platform::Ref<InGameInterstitialController> self(this);
  // The action may run at once or much later, when the game starts, so it goes through a ref and
  // checks that the component still exists.
  GameController::DoAfterInitialized([self] {
    if (auto* controller = self.Get()) controller->initialized_ = true;
  });
}

// A missing ad controller, game controller or queen counts as a closed gate, so the next physics
// step simply asks again.
bool InGameInterstitialController::GatesOpen() const {
  if (!initialized_ || interstitialStarted_ || !timerEnabled_) return false;
  auto* ads = ZorAdController::Instance();
  if (!ads || ads->IsInterstitialInCooldown()) return false;
  auto* game = GameController::Instance();
  if (!game) return false;
  auto* queen = game->QueenAnt();
  if (!queen || !queen->IsInterstitialAvailable) return false;
  if (!ZorbitUtils::InternetConnectionController::HasConnection()) return false;
  // The delay after a rewarded video counts from the moment it is set: the flag only follows the
  // timer in the game controller's next update, after this frame's physics steps.
  return game->IsInterstitialAvailable && game->InterstitialTimer <= 0;
}

void InGameInterstitialController::FixedUpdate() {
  if (GatesOpen()) StartInstantInterstitial();
}

void InGameInterstitialController::StartInstantInterstitial() {
  // Both flags must be set before StartInterstitial: an answer raised inside that call runs
  // Finish, and setting interstitialStarted_ afterwards would leave it true with no subscription
  // left to clear it.
  timerEnabled_ = false;
  interstitialStarted_ = true;
  // Subscribed before the start, so an answer raised inside it is not missed.
  if (!subscribed_) {
    subscribed_ = true;
    requestToken_ = ZorAdController::AdRequestResult.Subscribe(
        [this](AdFormat format, ZorbitAd::Models::AdNetworkResult result) { OnAdRequestResult(format, result); });
    finishedToken_ = ZorAdController::AdFinished.Subscribe(
        [this](AdFormat format, ZorbitAd::Models::AdUserResult result) { OnAdFinished(format, result); });
  }
  if (auto* ads = ZorAdController::Instance()) ads->StartInterstitial();
  platform::Ref<InGameInterstitialController> self(this);
  // The delay counts from the start, not from the answer. An answer after 0.2 s leaves the timer
  // gate shut until 0.5 s; one after 3 s finds it already open.
  ZorbitCoroutine::CoroutineController::DoAfterGivenTime(RearmDelaySeconds, [self] {
    if (auto* controller = self.Get()) controller->timerEnabled_ = true;
  });
  Log.Debug("InGameInterstitialController Instant interstitial started");
}

// The flag lets OnDestroy call this after Finish already has.
void InGameInterstitialController::Unsubscribe() {
  if (!subscribed_) return;
  ZorAdController::AdRequestResult.Unsubscribe(requestToken_);
  ZorAdController::AdFinished.Unsubscribe(finishedToken_);
  subscribed_ = false;
}

void InGameInterstitialController::Finish(const char* line) {
  Unsubscribe();
  interstitialStarted_ = false;
  Log.Debug(line);
}

void InGameInterstitialController::OnAdRequestResult(AdFormat format, ZorbitAd::Models::AdNetworkResult) {
  // The ad events carry every format, so another format's answer must not end this wait. For an
  // interstitial the result value does not matter.
  if (format != AdFormat::Interstitial) return;
  Finish("InGameInterstitialController Instant interstitial request finished");
}

void InGameInterstitialController::OnAdFinished(AdFormat format, ZorbitAd::Models::AdUserResult) {
  if (format != AdFormat::Interstitial) return;
  Finish("InGameInterstitialController Instant interstitial finished");
}

void InGameInterstitialController::OnDestroy() { Unsubscribe(); }

}  // namespace CpiTemplate::Game::Scripts::Controllers
