/*
 * Sells workers from a panel and keeps its texts and buttons in step with the level and the
 * player's currency. Setup and both presses first look for a free cell and show the level-cleared
 * notice if there is none. Otherwise RefreshTexts writes count and price and ends in
 * RefreshButtons, which picks the maximum notice, the buy button or the rewarded one. A buy press
 * creates the worker at once, while a rewarded press waits for the video's result. The money
 * sprite is separate: it shrinks, faces a point derived from the camera and returns to its pool.
 */
#include "screens/elements/SpawnBaseElement.h"

#include "ants/workers/LevelWorkerAntController.h"
#include "framework/connectivity/InternetConnectionController.h"
#include "framework/navigation/Nav.h"
#include "framework/numbers/KiloFormatter.h"
#include "framework/pool/TolvObjectPoolManager.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/InGameController.h"
#include "game/flow/LevelBehaviour.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UiEvent.h"
#include "screens/elements/ButtonPunch.h"
#include "world/grid/GridController.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

COLONY_COMPONENT(SpawnBaseElement, "CpiTemplate.Game.Scripts.Views.Elements", [](auto& f) {
  f.Field("_workerPriceText", &SpawnBaseElement::_workerPriceText);
  f.Field("_workerAmountText", &SpawnBaseElement::_workerAmountText);
  f.Field("_rewardedButton", &SpawnBaseElement::_rewardedButton);
  f.Field("_normalButton", &SpawnBaseElement::_normalButton);
  f.Field("_maxContainer", &SpawnBaseElement::_maxContainer);
  f.Field("_deActiveObject", &SpawnBaseElement::_deActiveObject);
  f.Field("_deActiveText", &SpawnBaseElement::_deActiveText);
  f.Field("_levelClearedObj", &SpawnBaseElement::_levelClearedObj);
  f.Field("_workerButtonContainer", &SpawnBaseElement::_workerButtonContainer);
});
COLONY_COMPONENT(SpawnBaseMoneyElement, "CpiTemplate.Game.Scripts.Views.Elements", [](auto&) {});

namespace {
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;

// Registration happens during static initialization. The && means the second name is registered
// only if the first registration returned true.
const bool kButtonsRegistered =
    platform::ui::UiMethods::Register<SpawnBaseElement>("SpawnBaseElement.OnButtonClicked",
                                                        [](SpawnBaseElement& e, int32_t) { e.OnButtonClicked(); }) &&
    platform::ui::UiMethods::Register<SpawnBaseElement>(
        "SpawnBaseElement.OnRewardedButtonClicked", [](SpawnBaseElement& e, int32_t) { e.OnRewardedButtonClicked(); });

void SetShown(platform::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
void SetShown(const platform::Ref<platform::GameObject>& o, bool shown) { SetShown(o.Get(), shown); }

// A generator of its own with a fixed seed: the depth picks repeat from run to run and do not draw
// from the shared generator.
platform::Random& DepthRandom() {
  static platform::Random random(0x5ba5e);
  return random;
}
}  // namespace

::Game::Scripts::Behaviours::LevelBehaviour* SpawnBaseElement::Level() {
  // Looked up on every call instead of being stored, so a change of CurrentLevel is seen by the
  // next call. Callers handle null.
  auto* game = ::Game::Scripts::Controllers::InGameController::Instance();
  return game ? game->CurrentLevel.Get() : nullptr;
}

// A missing level or grid counts as no free cell, so the panel then shows the level-cleared
// notice.
bool SpawnBaseElement::HasFreeCell() {
  auto* level = Level();
  auto* grid = level ? level->GridController.Get() : nullptr;
  return grid && grid->GetClosestFreeCell() != nullptr;
}

int32_t SpawnBaseElement::WorkerCount() const {
  auto* level = Level();
  auto* workers = level ? level->WorkerAntController.Get() : nullptr;
  // Zero without a level or worker controller, which keeps the panel out of its maximum state.
  return workers ? workers->GetWorkerCount() : 0;
}

void SpawnBaseElement::Start() {
  auto self = platform::Ref<SpawnBaseElement>(this);
  ::Game::Scripts::Controllers::GameController::DoAfterInitialized([self] {
    if (!self) return;
    // These handlers hold a plain pointer, which stays valid only because OnDestroy clears the
    // subscriptions.
    self->subscriptions_.Add(PlayerData::CurrencyAmountChanged, [s = self.Get()] { s->OnCurrencyAmountChanged(); });
    self->subscriptions_.Add(Controllers::MapController::OnTravel, [s = self.Get()] { s->OnTravel(); });
  });
}

void SpawnBaseElement::OnDestroy() {
  subscriptions_.Clear();
  if (auto* button = _rewardedButton.Get()) button->AdResulted.Unsubscribe(adResultedToken_);
}

void SpawnBaseElement::OnCurrencyAmountChanged() { RefreshTexts(); }

void SpawnBaseElement::OnTravel() { gameObject().SetActive(false); }

// Notice and worker buttons exclude each other, so both are always switched together.
void SpawnBaseElement::ShowLevelCleared(bool cleared) {
  SetShown(_levelClearedObj, cleared);
  SetShown(_workerButtonContainer, !cleared);
}

void SpawnBaseElement::Initialize() {
  if (!HasFreeCell()) {
    ShowLevelCleared(true);
    return;
  }
  ShowLevelCleared(false);
  RefreshTexts();
}

// Without a level the old texts stay, but the buttons are still refreshed.
void SpawnBaseElement::RefreshTexts() {
  if (auto* level = Level()) {
    if (auto* amount = _workerAmountText.Get()) amount->text = std::to_string(level->GetWorkerCount());
    const std::string price = ::Game::Scripts::Helpers::Extensions::KiloFormatter::KiloFormat(level->GetWorkerPrice());
    if (auto* text = _workerPriceText.Get()) text->text = price;
    if (auto* text = _deActiveText.Get()) text->text = price;
  }
  RefreshButtons();
}

void SpawnBaseElement::ShowMaximum() {
  if (auto* rewarded = _rewardedButton.Get()) rewarded->gameObject().SetActive(false);
  SetShown(_maxContainer, true);
  SetShown(_deActiveObject, false);
  SetShown(_normalButton, false);
}

void SpawnBaseElement::RefreshButtons() {
  // The maximum is tested before the price, so a full colony offers neither button however much
  // currency there is.
  if (WorkerCount() >= GameConfig::Instance().MaxWorkerCount) {
    ShowMaximum();
    return;
  }
  auto* level = Level();
  const int32_t price = level ? level->GetWorkerPrice() : 0;
  // Having exactly the price is enough: with a price of 50, a balance of 50 shows the buy button
  // and 49 the rewarded one.
  const bool affordable = PlayerData::CurrencyAmount() >= price;
  SetShown(_normalButton, affordable);
  if (auto* rewarded = _rewardedButton.Get()) rewarded->gameObject().SetActive(!affordable);
  SetShown(_maxContainer, false);
  if (!ZorbitUtils::InternetConnectionController::HasConnection()) SetShown(_deActiveObject, false);
}

void SpawnBaseElement::OnButtonClicked() {
  if (!HasFreeCell()) {
    ShowLevelCleared(true);
    return;
  }
  auto* level = Level();
  // The level may refuse to create the worker, so its result decides between refreshing the panel
  // and showing the maximum notice.
  if (level && level->CreateWorkerAnt(false)) {
    RefreshTexts();
    SetShown(_maxContainer, WorkerCount() >= GameConfig::Instance().MaxWorkerCount);
    if (auto* button = _normalButton.Get()) PunchButton(button->transform());
  } else {
    ShowMaximum();
  }
  // Recomputes the buttons from the real worker count, so a maximum notice shown after a refusal
  // stays only if the count has reached the limit. If the purchase took the last cell this is
  // skipped, and the next press shows the level-cleared notice.
  if (HasFreeCell()) {
    ShowLevelCleared(false);
    RefreshTexts();
  }
}

void SpawnBaseElement::OnRewardedButtonClicked() {
  // Checked before the video is offered, so nobody watches one when there is no cell for the
  // worker.
  if (!HasFreeCell()) {
    ShowLevelCleared(true);
    return;
  }
  if (!ZorbitUtils::InternetConnectionController::HasConnection()) {
    if (auto* overlays = ZorbitNavigation::Nav::Overlay())
      overlays->Open(ZorbitNavigation::CommonContentTypes::NoInternetOverlay);
    return;
  }
  auto* button = _rewardedButton.Get();
  // One attempt at a time: a press while the last video is unanswered starts nothing.
  if (!button || adResultedToken_) return;
  // Subscribed before the punch begins, so the token already blocks a second press while the
  // button animates. The video starts only from the punch's callback.
  adResultedToken_ = button->AdResulted.Subscribe([this](bool watched) { OnAdResulted(watched); });
  PunchButton(button->transform(), [ref = _rewardedButton] {
    if (auto* b = ref.Get()) b->StartRewarded("");
  });
}

void SpawnBaseElement::OnAdResulted(bool watched) {
  if (auto* button = _rewardedButton.Get()) button->AdResulted.Unsubscribe(adResultedToken_);
  // Cleared for an unwatched video as well, or the button would refuse every later press.
  adResultedToken_ = {};
  if (!watched) return;
  if (auto* level = Level()) level->CreateWorkerAnt(true);
  RefreshTexts();
  if (WorkerCount() >= GameConfig::Instance().MaxWorkerCount) ShowMaximum();
}

// The sprite is pooled, so setup happens on each enabling, not once. The shrink runs for 2 seconds
// from whatever scale the sprite has at that moment, and its end recycles the object.
void SpawnBaseMoneyElement::OnEnable() {
  // A new whole-number depth for each use varies the direction the sprites face.
  z = static_cast<float>(DepthRandom().Range(-2, 2));
  _cam = platform::Camera::main();
  auto self = platform::Ref<SpawnBaseMoneyElement>(this);
  platform::TweenScale(transform(), 0.0f, 2.0f).OnComplete([self] {
    if (self) GrynToolbox::Packages::TolvObjectPool::TolvObjectPoolManager::Recycle(&self->gameObject());
  });
}

void SpawnBaseMoneyElement::Update() {
  if (auto* cam = _cam.Get()) {
    const platform::Vector3 c = cam->transform().position();
    // Worked example: a camera at x 3, y 10 and a depth pick of 1 give the point (-3, -10, -9).
    transform().LookAt(LookPoint(c.x, c.y, z));
  }
}

// Stops a shrink still under way, so that an old tween cannot shrink or recycle the sprite during
// its next use.
void SpawnBaseMoneyElement::OnDisable() { platform::Tweens::Kill(transform()); }

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
