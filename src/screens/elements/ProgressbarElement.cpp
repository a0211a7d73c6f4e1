/*
 * Reacts to level events with the progress bar's visuals and leads the player on to the next
 * level. While enabled, it listens to the grid for the pass mark and the full harvest, and to the
 * map for travel. Reaching the pass mark stops enemy battles, saves the next level, pulses the
 * flag and shows a banner; after timed delays, popups are closed and a coroutine waits for a free
 * screen before it opens the next-level popup. The delayed steps hold Refs, since this element or
 * the banner may be gone by then.
 */
#include "screens/elements/ProgressbarElement.h"

#include <memory>

#include "ants/queen/QueenAntBehaviour.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameContentTypes.h"
#include "game/flow/GameController.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "world/grid/GridController.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

COLONY_COMPONENT(ProgressbarElement, "CpiTemplate.Game.Scripts.Views.Elements", [](auto& f) {
  f.Field("_flag", &ProgressbarElement::_flag);
  f.Field("_border", &ProgressbarElement::_border);
  f.Field("_fillImage", &ProgressbarElement::_fillImage);
  f.Field("_money", &ProgressbarElement::_money);
  f.Field("_percentage", &ProgressbarElement::_percentage);
  f.Field("_progressWidth", &ProgressbarElement::_progressWidth);
  f.Field("_levelUnlockedObject", &ProgressbarElement::_levelUnlockedObject);
});

namespace {
using ::Game::Scripts::Controllers::GameController;
using Controllers::MapController;
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;

void SetAnchoredX(platform::ui::Image* image, float x) {
  if (!image) return;
  if (auto* rect = image->gameObject().GetComponent<platform::ui::RectTransform>()) rect->anchoredPosition.x = x;
}
}  // namespace

void ProgressbarElement::OnEnable() {
  using Controllers::GridController;
  // These callbacks capture a plain this, so OnDisable must clear them before the element can go
  // away.
  subscriptions_.Add(GridController::OnLevelPassPercentReached, [this] { OnLevelPassReached(); });
  subscriptions_.Add(GridController::OnAllCellsHarvested, [this] { OnAllCellHarvested(); });
  subscriptions_.Add(MapController::OnTravel, [this] { Initialize(); });
}

void ProgressbarElement::OnDisable() { subscriptions_.Clear(); }

void ProgressbarElement::Fill(float amount) {
  if (auto* fill = _fillImage.Get()) platform::ui::TweenFillAmount(*fill, amount, 0.2f);
}

void ProgressbarElement::SetLevelPassPercent(float percent) {
  // Positions count from the bar's centre, and percent is a fraction from 0 to 1. With a width of
  // 400, 0.75 gives 300 - 200 = 100, 0 gives the left end at -200 and 1 the right end at 200.
  const float x = _progressWidth * percent - _progressWidth / 2;
  SetAnchoredX(_flag.Get(), x);
  SetAnchoredX(_border.Get(), x);
}

void ProgressbarElement::Initialize() {
  if (auto* fill = _fillImage.Get()) fill->fillAmount = 0;
}

void ProgressbarElement::DisableEnemyBattle() {
  if (auto* queen = platform::Scene::FindObjectOfType<Behaviours::QueenAntBehaviour>())
    queen->IsNextLevelPopupActive = true;
}

void ProgressbarElement::Pulse(platform::ui::Image& image) {
  platform::Transform& t = image.transform();
  const platform::Vector3 remembered = t.localScale();
  // Six yoyo loops of 0.5 s take 3 s, and the even count ends the last swing back at the starting
  // scale.
  platform::TweenScale(t, platform::Vector3::one() * 2.0f, 0.5f)
      .SetLoops(6, platform::LoopType::Yoyo)
      .OnComplete([ref = platform::Ref<platform::ui::Image>(&image), remembered] {
        if (ref) platform::TweenScale(ref->transform(), remembered, 0.5f);
      });
}

// In sequential mode a missing controller or an empty level list ends the method early, with
// battles already disabled but no flag pulse, banner or popup.
void ProgressbarElement::OnLevelPassReached() {
  DisableEnemyBattle();
  GameConfig& config = GameConfig::Instance();
  if (config.SequentialGameEnabled.Value) {
    GameController* game = GameController::Instance();
    if (!game || game->SequentialLevelList().empty()) return;
    MapController::SaveLevel(game->GetNextLevelId());
  } else {
    // Widened to 64 bits so that adding 1 can't overflow. With LastLevelId 10, map 9 saves 10,
    // while map 10 saves nothing; the pulse and the banner follow in both cases.
    const int64_t next = static_cast<int64_t>(PlayerData::CurrentMapId()) + 1;
    if (next <= config.LastLevelId) MapController::SaveLevel(static_cast<int32_t>(next));
  }
  if (auto* flag = _flag.Get()) Pulse(*flag);
  platform::GameObject* banner = _levelUnlockedObject.Get();
  if (!banner) return;
  // Scaled to zero before it is activated, so the banner doesn't show at its old size before the
  // tween begins.
  banner->transform().SetLocalScale(platform::Vector3::zero());
  banner->SetActive(true);
  platform::TweenScale(banner->transform(), 1.0f, 0.5f)
      .OnComplete([self = platform::Ref<ProgressbarElement>(this), bannerRef = _levelUnlockedObject] {
        // The banner grows for 0.5 s, stays for 2 s and is hidden; the popups close 1 s later,
        // about 3.5 s after the start. The banner has its own Ref, so it is hidden even if this
        // element is gone, whereas the final coroutine needs the element.
        platform::Tweens::DelayedCall(2.0f, [self, bannerRef] {
          if (auto* b = bannerRef.Get()) b->SetActive(false);
          platform::Tweens::DelayedCall(1.0f, [self] {
            if (auto* popups = ZorbitNavigation::Nav::Popup()) {
              popups->Close("UpgradePopup");
              popups->Close("AwardPopup");
              popups->Close("MapPopup");
            }
            if (self) self->StartCoroutine(self->OpenNextLevelPopupWhenFree());
          });
        });
      });
}

platform::Routine ProgressbarElement::OpenNextLevelPopupWhenFree() {
  // Both are picked once, when the routine starts; a popup opened later doesn't prolong the wait.
  // A panel other than the game-over panel is left out and doesn't hold it up.
  platform::Ref<ZorbitNavigation::PanelView> panel;
  if (auto* panels = ZorbitNavigation::Nav::Panel()) {
    ZorbitNavigation::PanelView* active = panels->ActivePanelView();
    if (active && active->ContentType == ::Game::Scripts::Models::GameContentTypes::GameOverPanel)
      panel = platform::Ref<ZorbitNavigation::PanelView>(active);
  }
  platform::Ref<ZorbitNavigation::PopupView> popup;
  if (auto* popups = ZorbitNavigation::Nav::Popup()) popup = platform::Ref<ZorbitNavigation::PopupView>(popups->ActivePopupView());
  // Built before the co_yield: GCC 12 destroys a capturing lambda inside a co_yield expression twice.
  platform::Wait closed = platform::WaitUntil([panel, popup] {
    // The panel must be gone altogether, while for the popup being inactive is enough. If neither
    // was found, the condition holds at once.
    return !panel.Get() && (!popup.Get() || !popup->gameObject().activeInHierarchy());
  });
  co_yield std::move(closed);
  // The popup manager is fetched again because the one seen before the wait may no longer exist.
  if (auto* popups = ZorbitNavigation::Nav::Popup()) popups->Open("NextLevelPopup", ZorbitNavigation::NavigationType::Stack);
}

void ProgressbarElement::OnAllCellHarvested() {
  if (auto* money = _money.Get()) Pulse(*money);
}

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
