/*
 * Runs one card of the map from a stored departure time to a finished travel. Initialize picks the
 * parts to show and works out when the wait ends; while the rewarded button is shown, Update
 * drives Countdown, which swaps in the free button at zero. Both buttons lead to Travel, the
 * rewarded one through the ad result. Travel completes the current level, stamps the departure and
 * hands the arrival to LevelTravel behind the crossfade.
 */
#include "screens/popups/MapLevelElement.h"

#include <algorithm>

#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "game/config/GameConfig.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "gm/client/ZorGmControllerBase.h"
#include "platform/core/NumberText.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/RectTransform.h"
#include "screens/popups/CrossfadeBehaviour.h"
#include "screens/popups/LevelTravel.h"
#include "screens/popups/MapPopup.h"
#include "screens/tutorials/TutorialController.h"

namespace Game::Scripts::Views::Elements {

COLONY_COMPONENT(MapLevelElement, "Game.Scripts.Views.Elements", [](auto& f) {
  f.Field("_id", &MapLevelElement::_id);
  f.Field("_mapUnlockedBg", &MapLevelElement::_mapUnlockedBg);
  f.Field("_mapLockedBg", &MapLevelElement::_mapLockedBg);
  f.Field("_hereContainer", &MapLevelElement::_hereContainer);
  f.Field("_travelButtonContainer", &MapLevelElement::_travelButtonContainer);
  f.Field("_rewardedTravelButtonContainer", &MapLevelElement::_rewardedTravelButtonContainer);
  f.Field("_starContainer", &MapLevelElement::_starContainer);
  f.Field("_emptyStars", &MapLevelElement::_emptyStars);
  f.Field("_fullStars", &MapLevelElement::_fullStars);
  f.Field("_durationText", &MapLevelElement::_durationText);
  f.Field("_rewardedButton", &MapLevelElement::_rewardedButton);
  f.Field("_levelText", &MapLevelElement::_levelText);
});

namespace {
using ::CpiTemplate::Game::Scripts::Controllers::MapController;
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;

void SetShown(const platform::Ref<platform::GameObject>& o, bool shown) {
  if (auto* p = o.Get()) p->SetActive(shown);
}
bool Shown(const platform::Ref<platform::GameObject>& o) {
  const auto* p = o.Get();
  return p && p->activeSelf();
}
// The minutes are widened to 64 bits before the multiplication, so a large configured value does
// not overflow 32 bits; 5 minutes give 300 seconds.
int64_t WaitSeconds() { return static_cast<int64_t>(GameConfig::Instance().RewardedTravelDurationMinutes) * 60; }

std::string TwoDigits(int64_t v) {
  std::string text = platform::NumberText::Int(v);
  return text.size() < 2 ? "0" + text : text;
}

// The card's buttons are bound in the scene file.
const bool kButtonsRegistered =
    platform::ui::UiMethods::Register<MapLevelElement>("MapLevelElement.OnTravelButtonClicked",
                                                       [](MapLevelElement& e, int32_t) { e.OnTravelButtonClicked(); }) &&
    platform::ui::UiMethods::Register<MapLevelElement>(
        "MapLevelElement.OnRewardedTravelButtonClicked",
        [](MapLevelElement& e, int32_t) { e.OnRewardedTravelButtonClicked(); });
}  // namespace

// Negative waits count as zero, and hours do not wrap at a day: 90061 seconds give 25, 1 and 1,
// shown as 25:01:01.
std::string MapLevelElement::FormatWait(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

void MapLevelElement::Start() {
  pauseToken_ = ZorbitGM::ZorGmControllerBase::PauseStateChanged.Subscribe([](bool) {});
  pauseSubscribed_ = true;
}

void MapLevelElement::OnDestroy() {
  // The flags guard both tokens, so one that was never issued is not passed to Unsubscribe.
  if (pauseSubscribed_) ZorbitGM::ZorGmControllerBase::PauseStateChanged.Unsubscribe(pauseToken_);
  pauseSubscribed_ = false;
  if (adSubscribed_)
    if (auto* button = _rewardedButton.Get()) button->AdResulted.Unsubscribe(adToken_);
  adSubscribed_ = false;
}

void MapLevelElement::Initialize(bool isUnlocked, bool isCurrentMap, const std::vector<int32_t>& openedStarIndexes) {
  SetShown(_mapLockedBg, !isUnlocked);
  SetShown(_mapUnlockedBg, isUnlocked);
  SetShown(_hereContainer, isUnlocked && isCurrentMap);

  // A card initialized again must not keep an earlier deadline when no departure is stored under
  // its id.
  _remainingDuration.reset();
  if (std::optional<int64_t> left = MapController::ReadDeparture(_id)) {
    _initialDateTime = *left;
    _remainingDuration = *left + WaitSeconds();
  }
  const bool travel = isUnlocked && !isCurrentMap;
  const bool waiting = _remainingDuration && *_remainingDuration > platform::Clock::UnixSeconds();
  // At most one of the two buttons is shown, and neither on a locked card or the current one. A
  // deadline equal to now no longer counts as waiting.
  SetShown(_travelButtonContainer, travel && !waiting);
  SetShown(_rewardedTravelButtonContainer, travel && waiting);
  // Counting down here fills the text at once instead of leaving the old one until the next
  // Update.
  if (travel && waiting) Countdown();

  SetShown(_starContainer, isUnlocked);
  for (size_t i = 0; i < 3; ++i) {
    // The list holds star indexes from 0, not a count: {0, 2} lights the first and last star and
    // leaves the middle one empty.
    const bool full = std::find(openedStarIndexes.begin(), openedStarIndexes.end(), static_cast<int32_t>(i)) !=
                      openedStarIndexes.end();
    if (i < _fullStars.size()) SetShown(_fullStars[i], full);
    if (i < _emptyStars.size()) SetShown(_emptyStars[i], !full);
  }
}

void MapLevelElement::Update() {
  if (Shown(_rewardedTravelButtonContainer)) Countdown();
}

// At zero the buttons swap, which also stops further calls from Update, and zeros are saved.
// Before that, 3725 seconds left are saved as 2 minutes and 5 seconds while the text reads
// 01:02:05.
void MapLevelElement::Countdown() {
  const int64_t remaining = _remainingDuration ? *_remainingDuration - platform::Clock::UnixSeconds() : 0;
  if (remaining <= 0) {
    _waitMinutes = 0;
    _waitSeconds = 0;
    SaveTime();
    SetShown(_rewardedTravelButtonContainer, false);
    SetShown(_travelButtonContainer, true);
    return;
  }
  // The lists keep the minutes within the hour; the text shows whole hours too.
  _waitMinutes = static_cast<int32_t>(remaining / 60 % 60);
  _waitSeconds = static_cast<int32_t>(remaining % 60);
  SaveTime();
  if (auto* text = _durationText.Get()) text->text = FormatWait(remaining);
}

void MapLevelElement::SaveTime() { MapController::RecordTravelDuration(_id, _waitMinutes, _waitSeconds); }

void MapLevelElement::OnTravelButtonClicked() { Travel(true); }

// A free travel also saves the level and retires the hand tutorial; one paid for by a video skips
// both. The departure is stamped before the fade starts, so it does not wait for the screen to be
// covered.
void MapLevelElement::Travel(bool freeTravel) {
  if (freeTravel) MapController::SaveLevel(_id);
  Popups::LevelTravel::CompleteCurrentLevel(_id);
  if (freeTravel && !PlayerData::IsMapHandTutorialShown()) {
    if (auto* tutorials = Utility::Tutorials::TutorialController::Instance()) tutorials->StopActiveTutorial();
    PlayerData::SetIsMapHandTutorialShown(true);
  }
  SetTime();
  // The callback captures the id by value, so the arrival does not depend on this card still
  // existing when the cover ends.
  const int32_t target = _id;
  auto covered = [target] {
    Popups::LevelTravel::ArriveAtNextStart(target, true);
    if (auto* popups = ZorbitNavigation::Nav::Popup()) popups->Close("MapPopup");
  };
  if (auto* fade = Behaviours::Transitions::CrossfadeBehaviour::Instance())
    fade->BeginTransition(covered);
  else
    covered();
}

void MapLevelElement::OnRewardedTravelButtonClicked() {
  if (!RewardedButtonBehaviour::CheckConnection()) return;  // it has opened "NoInternetOverlay"
  auto* button = _rewardedButton.Get();
  if (!button) return;
  // Pressing again before a result keeps the existing subscription, so one result cannot start the
  // travel twice.
  if (!adSubscribed_) {
    platform::Ref<MapLevelElement> self(this);
    adToken_ = button->AdResulted.Subscribe([self](bool watched) {
      if (auto* card = self.Get()) card->OnAdResulted(watched);
    });
    adSubscribed_ = true;
  }
  button->StartRewarded("");
}

// The subscription is dropped whatever the result, so the next press subscribes afresh; an
// unwatched video leaves the card as it was.
void MapLevelElement::OnAdResulted(bool watched) {
  if (adSubscribed_)
    if (auto* button = _rewardedButton.Get()) button->AdResulted.Unsubscribe(adToken_);
  adSubscribed_ = false;
  if (watched) Travel(false);
}

// The time is stored under the level being left, not under this card's id. The copy in memory goes
// to that level's card when the map is the active popup and has one, otherwise to this card.
void MapLevelElement::SetTime() {
  const int32_t left = PlayerData::CurrentMapId();
  const int64_t now = platform::Clock::UnixSeconds();
  _remainingDateTime = now + WaitSeconds();
  MapController::StampDeparture(left, now);
  MapLevelElement* stamped = this;
  auto* popups = ZorbitNavigation::Nav::Popup();
  if (popups && popups->CompareActiveContentType("MapPopup")) {
    auto* map = dynamic_cast<CpiTemplate::Game::Scripts::Views::Popups::MapPopup*>(popups->ActivePopupView());
    if (MapLevelElement* card = map ? map->GetMapElementById(left) : nullptr) stamped = card;
  }
  stamped->_initialDateTime = now;
}

void MapLevelElement::SetInitialDateTime(int64_t unixSeconds) {
  _initialDateTime = unixSeconds;
  platform::Prefs::Instance().SetString(MapController::DepartureKey(_id), platform::Clock::FormatIsoUtc(unixSeconds));
}

bool MapLevelElement::IsTravelButtonActive() const { return Shown(_travelButtonContainer); }

platform::Transform* MapLevelElement::GetTravelButtonContainerTransform() const {
  auto* o = _travelButtonContainer.Get();
  return o ? &o->transform() : nullptr;
}

float MapLevelElement::GetLocalYPositionInContent() const {
  auto* rect = GetComponent<platform::ui::RectTransform>();
  return rect ? rect->anchoredPosition.y : 0.0f;
}

void MapLevelElement::SetLocalYPositionInContent(float y) {
  if (auto* rect = GetComponent<platform::ui::RectTransform>()) rect->anchoredPosition.y = y;
}

// Only the id and the label change; the shown state and the wait stay those of the old id until
// Initialize runs again.
void MapLevelElement::ChangeId(int32_t id) {
  _id = id;
  if (auto* text = _levelText.Get()) text->text = platform::NumberText::Int(id);
}

}  // namespace Game::Scripts::Views::Elements
