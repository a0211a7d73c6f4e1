/*
 * Runs the in-game HUD panel: the level title's animation, the progress bar, the switchable
 * building elements, the reward banner and the strength-upgrade hint. Opening the panel subscribes
 * it to level changes, and closing it ends the subscription and puts the title back to its resting
 * look. A level change starts a coroutine that grows, shrinks and fades the title. Delayed steps
 * hold Refs and test them before use, because the objects may be gone by then. The loading panel's
 * opening is implemented here too.
 */
#include "screens/panels/InGamePanel.h"

#include <string>

#include "game/state/PlayerData.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UiTweens.h"
#include "screens/panels/LoadingPanel.h"

namespace Game::Scripts::Views::Panels {

COLONY_COMPONENT(LoadingPanel, "Game.Scripts.Views.Panels", [](auto&) {});
COLONY_COMPONENT(InGamePanel, "Game.Scripts.Views.Panels", [](auto& f) {
  f.Field("_levelText", &InGamePanel::_levelText);
  f.Field("_upgradeBaseElement", &InGamePanel::_upgradeBaseElement);
  f.Field("_spawnBaseElement", &InGamePanel::_spawnBaseElement);
  f.Field("_mapBuildingElement", &InGamePanel::_mapBuildingElement);
  f.Field("_marketBuildingElement", &InGamePanel::_marketBuildingElement);
  f.Field("_progressbarElement", &InGamePanel::_progressbarElement);
  f.Field("_rewardPowerUpContainer", &InGamePanel::_rewardPowerUpContainer);
  f.Field("_levelTextScaleSecond", &InGamePanel::_levelTextScaleSecond);
  f.Field("_rewardTakenText", &InGamePanel::_rewardTakenText);
  f.Field("_rewardTakenObj", &InGamePanel::_rewardTakenObj);
  f.Field("_strUpgradeText", &InGamePanel::_strUpgradeText);
  f.Field("CurrencyElement", &InGamePanel::CurrencyElement);
});

using Models::PlayerData;
using ::CpiTemplate::Game::Scripts::Behaviours::AwardObject::AwardObjectType;

namespace {
std::string Title() { return "LEVEL " + std::to_string(PlayerData::PlayerLevel()); }
}  // namespace

void LoadingPanel::Open(const std::shared_ptr<ZorbitNavigation::PanelParams>& params) {
  PanelView::Open(params);
  // Cleared on each opening, so a result left from an earlier showing is not carried over.
  IsSuccess = false;
}

void InGamePanel::Open(const std::shared_ptr<ZorbitNavigation::PanelParams>& params) {
  // The cast gives null for missing params or params of another type; the panel still opens then,
  // just without the title animation.
  _inGamePanelParams = std::dynamic_pointer_cast<InGamePanelParams>(params);
  if (auto* text = _levelText.Get()) text->text = Title();
  // Dropping the old token first keeps a second Open without a Close from leaving two
  // subscriptions, which would animate the title twice per level.
  PlayerData::PlayerLevelChanged.Unsubscribe(levelChangedToken_);
  levelChangedToken_ = PlayerData::PlayerLevelChanged.Subscribe([this] { OnLevelChanged(); });
  PanelView::Open(params);
  if (_inGamePanelParams && _inGamePanelParams->IsInitialized) OnLevelChanged();
}

void InGamePanel::Close() {
  ContentBase::Close();
  if (auto* text = _levelText.Get()) {
    // 55 is also the size at which TitleRoutine stops shrinking, so a title closed in
    // mid-animation ends at the same size as one that finished.
    text->fontSize = 55;
    text->SetEnabled(false);
    text->color = platform::Color(1, 1, 1, 1);
  }
  PlayerData::PlayerLevelChanged.Unsubscribe(levelChangedToken_);
  levelChangedToken_ = {};
}

void InGamePanel::OnLevelChanged() {
  platform::ui::Text* text = _levelText.Get();
  if (!text) return;
  text->SetEnabled(true);
  text->text = Title();
  // The animation starts below the resting size so that the growth is visible; TitleRoutine counts
  // up from this value.
  text->fontSize = 40;
  StartCoroutine(TitleRoutine());
}

// The size steps from 40 by 2 up to 76 (74 still passes the test, so one more step runs), which
// takes 18 steps. It then drops by 1 to 55 in 21 steps. The Ref is tested after every wait, since
// the text may be destroyed while the coroutine sleeps.
platform::Routine InGamePanel::TitleRoutine() {
  auto ref = _levelText;
  const double t = _levelTextScaleSecond;
  do {
    if (!ref) co_return;
    ref->fontSize += 2;
    co_yield platform::WaitForSeconds(t / 100);
  } while (ref && ref->fontSize <= 74);
  do {
    if (!ref) co_return;
    ref->fontSize -= 1;
    co_yield platform::WaitForSeconds(t / 75);
  } while (ref && ref->fontSize > 55);
  if (!ref) co_return;
  platform::ui::TweenColor(*ref, platform::Color(1, 1, 1, 0), 0.5f).OnComplete([ref] {
    if (!ref) return;
    // Full opacity is restored as the text is hidden; otherwise the next level's title would be
    // enabled but transparent.
    ref->color = platform::Color(1, 1, 1, 1);
    ref->SetEnabled(false);
  });
}

void InGamePanel::FillProgressbar(float fill) {
  if (auto* bar = _progressbarElement.Get()) bar->Fill(fill);
}

void InGamePanel::SetProgressbarLevelPassPercent(float percent) {
  if (auto* bar = _progressbarElement.Get()) bar->SetLevelPassPercent(percent);
}

void InGamePanel::Toggle(platform::Ref<platform::GameObject>& element, bool toggle) {
  // The parameter is compared by address to find out which member was passed. The market element
  // alone has a remembered flag here, because it alone of the three has a getter that needs one.
  if (&element == &_marketBuildingElement) marketBuildingElementShown_ = toggle;
  if (auto* object = element.Get()) object->SetActive(toggle);
}

void InGamePanel::ToggleSpawnBaseElement(bool toggle) {
  // Stored before the null test, so SpawnBaseElementShown can answer even without an element.
  spawnBaseElementShown_ = toggle;
  auto* element = _spawnBaseElement.Get();
  if (!element) return;
  // Initialize runs before activation, so the element is set up by the time it appears.
  if (toggle) element->Initialize();
  element->gameObject().SetActive(toggle);
}

void InGamePanel::PlayRewardTakenTextAnimation(AwardObjectType::TypeObject awardType) {
  platform::GameObject* banner = _rewardTakenObj.Get();
  if (!banner) return;
  // Starting from zero replays the pop-up on every call; the banner grows for 0.5 s, stays for 0.5
  // s and is then hidden.
  banner->transform().SetLocalScale(platform::Vector3::zero());
  banner->SetActive(true);
  if (auto* text = _rewardTakenText.Get()) {
    switch (awardType) {
      case AwardObjectType::TypeObject::SellQuality: text->text = "Sell Quality Reward Taken"; break;
      case AwardObjectType::TypeObject::WideKnives: text->text = "Wide Knives Reward Taken"; break;
      case AwardObjectType::TypeObject::InfiniteCapacity: text->text = "Infinite Capacity Reward Taken"; break;
      default: break;
    }
  }
  platform::TweenScale(banner->transform(), 1.0f, 0.5f).OnComplete([ref = _rewardTakenObj] {
    platform::Tweens::DelayedCall(0.5f, [ref] {
      if (auto* b = ref.Get()) b->SetActive(false);
    });
  });
}

void InGamePanel::PlayStrUpgradeAnimation() {
  // A call during a running hint is ignored, so the fades never overlap.
  if (_strSeqPlaying) return;
  platform::ui::Text* text = _strUpgradeText.Get();
  if (!text) return;
  _strSeqPlaying = true;
  text->gameObject().SetActive(true);
  text->transform().SetLocalScale(platform::Vector3::one());
  // White with zero alpha: the fade-in changes alpha alone.
  text->color = platform::Color(1, 1, 1, 0);
  auto self = platform::Ref<InGamePanel>(this);
  auto ref = _strUpgradeText;
  _strUpgradeTextSeq = platform::Tweens::NewSequence();
  _strUpgradeTextSeq.Append(platform::ui::TweenColor(*text, platform::Color(1, 1, 1, 1), 0.5f))
      .OnComplete([self, ref] {
        if (!ref) return;
        // The fade-out starts when the fade-in completes, and the playing flag drops only after
        // it, about one second after the call. The object stays active but transparent.
        platform::ui::TweenColor(*ref, platform::Color(1, 1, 1, 0), 0.5f).OnComplete([self] {
          if (self) self->_strSeqPlaying = false;
        });
      });
}

}  // namespace Game::Scripts::Views::Panels
