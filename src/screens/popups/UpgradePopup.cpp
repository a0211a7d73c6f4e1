/*
 * Slides the upgrade panel in, switches its pages by tab and runs a first-use tutorial hand beside
 * them. Open hides the workers and turns the queen's interstitial flag off; Close turns both back
 * before handing over to the base class. Tutorial state lives in two places: PlayerData remembers
 * that it was shown, while _upgradeTutorialActive covers the current opening. Awake must run
 * before OpeningAnimation, which starts the slide from the position read there.
 */
#include "screens/popups/UpgradePopup.h"

#include "ants/queen/QueenAntBehaviour.h"
#include "ants/queen/QueenAntCameraController.h"
#include "ants/workers/WorkerAntBehaviour.h"
#include "game/economy/UpgradeController.h"
#include "game/state/PlayerData.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "screens/tutorials/TutorialController.h"

namespace CpiTemplate::Game::Scripts::Views::Popups {

COLONY_COMPONENT(UpgradePopup, "CpiTemplate.Game.Scripts.Views.Popups", [](auto& f) {
  f.Field("_upgradePopupTabElements", &UpgradePopup::_upgradePopupTabElements);
  f.Field("_pages", &UpgradePopup::_pages);
  f.Field("_colliderEnter", &UpgradePopup::_colliderEnter);
  f.Field("_colliderQueen", &UpgradePopup::_colliderQueen);
  f.template Inherit<ZorbitNavigation::PopupView>();
});

namespace {
using ::Game::Scripts::Models::PlayerData;
using ::Game::Scripts::Utility::Tutorials::TutorialController;

// The upgrade popup's hand: no callback, no caption, speed 1.
void PlayUpgradeTutorial() {
  if (auto* tutorials = TutorialController::Instance())
    tutorials->Play(::Game::Scripts::Models::TutorialType::UpgradeTutorial, nullptr, "", 1);
}
void StopActiveTutorial() {
  if (auto* tutorials = TutorialController::Instance()) tutorials->StopActiveTutorial();
}

platform::ui::RectTransform* RectOf(platform::Component& c) {
  return c.gameObject().GetComponent<platform::ui::RectTransform>();
}
}  // namespace

// The y position at this moment is taken as the hidden one, so it has to be read before any slide
// moves the panel. With no joystick in the scene _joystick stays empty and Open skips the release.
void UpgradePopup::Awake() {
  if (auto* rect = RectOf(*this)) _hiddenRectPosY = rect->anchoredPosition.y;
  auto joysticks = platform::Scene::FindObjectsOfType<platform::ui::Joystick>(true);
  if (!joysticks.empty()) _joystick = joysticks.front();
}

void UpgradePopup::SetQueenInterstitial(bool available) {
  if (auto* queen = platform::Scene::FindObjectOfType<Behaviours::QueenAntBehaviour>())
    queen->IsInterstitialAvailable = available;
}

void UpgradePopup::ToggleWorkerAntVisuals(bool visible) {
  for (auto* worker : platform::Scene::FindObjectsOfType<Behaviours::WorkerAntBehaviour>()) worker->ToggleVisuals(visible);
}

void UpgradePopup::Open(const std::shared_ptr<ZorbitNavigation::PopupParams>& params) {
  PopupView::Open(params);
  for (auto& tab : _upgradePopupTabElements)
    if (auto* t = tab.Get()) tabTokens_.push_back(t->Clicked.Subscribe([this](TabElement* e) { OnTabClicked(e); }));
  for (size_t i = 0; i < _upgradePopupTabElements.size(); ++i)
    if (auto* t = _upgradePopupTabElements[i].Get()) t->ToggleColor(static_cast<int32_t>(i) == _currentTabIndex);
  for (size_t i = 0; i < _pages.size(); ++i)
    if (auto* page = _pages[i].Get()) page->SetActive(static_cast<int32_t>(i) == _currentTabIndex);
  ToggleWorkerAntVisuals(false);
  SetQueenInterstitial(false);
  // The finger that steered the queen into the base may still be down, so a release is simulated
  // to end the steering.
  if (auto* joystick = _joystick.Get()) joystick->OnPointerUp(nullptr);
  auto* upgrades = Controllers::UpgradeController::Instance();
  // The hand appears only if the player can pay for something and has not seen it yet: with a
  // lowest price of 50, a balance of 50 passes and 49 does not.
  if (upgrades && PlayerData::CurrencyAmount() >= upgrades->GetMinPriceForUpgrade() &&
      !PlayerData::IsUpgradePopupTutorialShown()) {
    Controllers::UpgradeController::UpgradeAnt.Unsubscribe(upgradeAntToken_);
    upgradeAntToken_ = Controllers::UpgradeController::UpgradeAnt.Subscribe(
        [this](UpgradeAntType ant, UpgradeType type) { OnUpgradeAnt(ant, type); });
    PlayUpgradeTutorial();
    _upgradeTutorialActive = true;
  }
  IsSuccess = false;
}

// Only a speed upgrade of the queen ends the tutorial. _upgradeTutorialActive stays true until
// Close, but the shown flag set here already stops OnTabClicked from playing the hand again.
void UpgradePopup::OnUpgradeAnt(UpgradeAntType antType, UpgradeType upgradeType) {
  if (antType != UpgradeAntType::Queen || upgradeType != UpgradeType::Speed) return;
  Controllers::UpgradeController::UpgradeAnt.Unsubscribe(upgradeAntToken_);
  upgradeAntToken_ = {};
  PlayerData::SetIsUpgradePopupTutorialShown(true);
  StopActiveTutorial();
}

void UpgradePopup::OnTabClicked(TabElement* tab) {
  if (!tab) return;
  if (auto* cams = platform::Scene::FindObjectOfType<Controllers::QueenAntCameraController>())
    cams->ToggleUpgradeCams(tab->TabType, false);
  // The hand belongs to the queen's tab: choosing another tab stops it, and coming back plays it
  // anew until the tutorial counts as shown.
  if (!PlayerData::IsUpgradePopupTutorialShown() && _upgradeTutorialActive) {
    if (tab->TabType != Controllers::TabTypes::Queen)
      StopActiveTutorial();
    else
      PlayUpgradeTutorial();
  }
  for (size_t i = 0; i < _upgradePopupTabElements.size(); ++i) {
    auto* t = _upgradePopupTabElements[i].Get();
    // Tab i owns page i; a tab beyond the end of _pages gets null and switches no page.
    platform::GameObject* page = i < _pages.size() ? _pages[i].Get() : nullptr;
    if (t == tab) {
      if (page) page->SetActive(true);
      continue;
    }
    if (t) t->ToggleColor(false);
    if (page) page->SetActive(false);
  }
}

void UpgradePopup::Close() {
  for (size_t i = 0; i < _upgradePopupTabElements.size() && i < tabTokens_.size(); ++i)
    if (auto* t = _upgradePopupTabElements[i].Get()) t->Clicked.Unsubscribe(tabTokens_[i]);
  tabTokens_.clear();
  if (auto* cams = platform::Scene::FindObjectOfType<Controllers::QueenAntCameraController>()) cams->OpenQueenFollowCam();
  if (auto* queen = platform::Scene::FindObjectOfType<Behaviours::QueenAntBehaviour>()) queen->OpenCurrentNavigation();
  // Closing also counts as having seen the tutorial, even without an upgrade, so the next opening
  // does not start it.
  if (_upgradeTutorialActive) {
    PlayerData::SetIsUpgradePopupTutorialShown(true);
    StopActiveTutorial();
    _upgradeTutorialActive = false;
  }
  SetQueenInterstitial(true);
  ToggleWorkerAntVisuals(true);
  // The closing must not reopen the popup while the queen still stands in the entry.
  platform::Physics::IgnoreCollision(_colliderEnter.Get(), _colliderQueen.Get(), true);
  // The colliders are captured as references of their own and not through this, so the collision
  // comes back after two seconds even if the popup is gone by then.
  platform::Tweens::DelayedCall(2.0f, [enter = _colliderEnter, queen = _colliderQueen] {
    platform::Physics::IgnoreCollision(enter.Get(), queen.Get(), false);
  });
  PopupView::Close();
}

void UpgradePopup::OnClosed() {
  SetQueenInterstitial(true);
  PopupView::OnClosed();
}

// OnOpened runs before the slide, so the popup already counts as open during the 0.4 seconds it
// moves, for example from y 640 to 0. Without a RectTransform only the slide is dropped.
void UpgradePopup::OpeningAnimation() {
  platform::ui::RectTransform* rect = RectOf(*this);
  if (rect) rect->anchoredPosition = platform::Vector2(0, _hiddenRectPosY);
  OnOpened();
  SetCloseButtonVisibility(true);
  if (rect) platform::ui::TweenAnchorPosY(*rect, 0.0f, 0.4f);
}

void UpgradePopup::ClosingAnimation() { ClosePopupNow(); }

void UpgradePopup::Update() {
  if (platform::Input::GetKeyDown(platform::KeyCode::U)) PlayUpgradeTutorial();
}

}  // namespace CpiTemplate::Game::Scripts::Views::Popups
