/*
 * Opens the level map, refreshes its cards and scrolls to the current level. Open refreshes the
 * cards first because the tutorial check reads their travel buttons. When the hand tutorial
 * starts, Update keeps the hand under the second card's button and a routine hides it once the
 * list has scrolled too far, until OnClosed ends both. In sequential mode SetSequentialMap
 * replaces _mapLevelElements with a filtered, ordered list, which the other methods then use for
 * their indexes and lookups.
 */
#include "screens/popups/MapPopup.h"

#include <algorithm>

#include "ants/queen/QueenAntBehaviour.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/flow/MapController.h"
#include "game/state/PlayerData.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "screens/tutorials/TutorialController.h"
#include "world/grid/GridController.h"

namespace CpiTemplate::Game::Scripts::Views::Popups {

COLONY_COMPONENT(MapPopup, "CpiTemplate.Game.Scripts.Views.Popups", [](auto& f) {
  f.template Inherit<ZorbitNavigation::PopupView>();
  f.Field("_mapLevelElements", &MapPopup::_mapLevelElements);
  f.Field("_scrollContent", &MapPopup::_scrollContent);
  f.Field("_scrollView", &MapPopup::_scrollView);
  f.Field("_comingSoon", &MapPopup::_comingSoon);
});

namespace {
using ::CpiTemplate::Game::Scripts::Controllers::MapController;
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;
namespace Tutorials = ::Game::Scripts::Utility::Tutorials;

// The content scrolls one card height per level from the third level on.
constexpr float kCardStep = 225.62f;
constexpr float kContentTop = 20.0f;
constexpr float kHandBelowButton = 40.0f;
// Compared with the content's local y: at 334 the hand is shown, at 335 it is hidden.
constexpr float kHandVisibleBelowY = 335.0f;

platform::ui::RectTransform* RectOf(const platform::Ref<platform::GameObject>& o) {
  auto* p = o.Get();
  return p ? p->GetComponent<platform::ui::RectTransform>() : nullptr;
}
}  // namespace

void MapPopup::Start() {
  if (_isInitialized) return;
  platform::Ref<MapPopup> self(this);
  ::Game::Scripts::Controllers::GameController::DoAfterInitialized([self] {
    if (auto* popup = self.Get()) popup->SetSequentialMap();
  });
  _isInitialized = true;
  // Shown only while opened; a popup opened before its first frame stays shown.
  if (!shown_) gameObject().SetActive(false);
}

void MapPopup::SetSequentialMap() {
  // The flag lets the list be filtered once; outside sequential mode it stays unset and the
  // scene's cards keep their order.
  if (!GameConfig::Instance().SequentialGameEnabled || _sequentialLevelInitialized) return;
  _sequentialLevelInitialized = true;
  auto* game = ::Game::Scripts::Controllers::GameController::Instance();
  if (!game) return;
  const std::vector<int32_t>& order = game->SequentialLevelList();
  std::vector<platform::Ref<MapLevelElement>> kept;
  for (const auto& ref : _mapLevelElements) {
    MapLevelElement* card = ref.Get();
    // Empty entries are dropped here, which lets the sort and the index loop below dereference the
    // kept ones without a check.
    if (!card) continue;
    if (std::find(order.begin(), order.end(), card->Id()) != order.end())
      kept.push_back(ref);
    else
      card->gameObject().SetActive(false);
  }
  // Gives the place in the remote order: with order 4, 2, 7 the card of level 2 gets 1. An id
  // listed twice counts at its first place.
  auto position = [&order](const platform::Ref<MapLevelElement>& ref) {
    return std::find(order.begin(), order.end(), ref->Id()) - order.begin();
  };
  std::stable_sort(kept.begin(), kept.end(), [&](const auto& a, const auto& b) { return position(a) < position(b); });
  _mapLevelElements = kept;
  // The cards take sibling places from 3 up and the coming-soon object follows: four cards use 3
  // to 6 and it gets 7.
  for (size_t i = 0; i < _mapLevelElements.size(); ++i)
    _mapLevelElements[i]->transform().SetSiblingIndex(static_cast<int>(i) + 3);
  if (auto* soon = _comingSoon.Get()) soon->transform().SetSiblingIndex(static_cast<int>(_mapLevelElements.size()) + 3);
}

void MapPopup::Open(const std::shared_ptr<ZorbitNavigation::PopupParams>& params) {
  shown_ = true;
  PopupView::Open(params);
  InitializeMapLevelElements();
  SetCurrentMapPosition();
  auto* tutorials = Tutorials::TutorialController::Instance();
  if (!PlayerData::IsMapHandTutorialShown() && tutorials && !tutorials->GetActiveTutorial() &&
      _mapLevelElements.size() > 1) {
    MapLevelElement* second = _mapLevelElements[1].Get();
    // A locked, current or still waiting card shows no free travel button, so the hand would have
    // nothing to point at and the tutorial is left for a later opening.
    if (second && second->IsTravelButtonActive()) {
      tutorials->Play(::Game::Scripts::Models::TutorialType::MapHandTutorial, {}, "", 1);
      // Calling Play is not taken as proof of a start; the hand and its routine are set up only
      // once a tutorial is active.
      if (tutorials->GetActiveTutorial()) {
        _mapHandTutorial = platform::Scene::FindObjectOfType<Utility::Tutorials::MapHandTutorial>(true);
        // A routine still running is stopped before its handle is replaced, so two cannot drive
        // the hand.
        StopContentPositionRoutine();
        _contentPositionCoroutine = StartCoroutine(ContentPositionRoutine());
        _mapHandTutorialActivated = true;
      }
    }
  }
  IsSuccess = false;
}

void MapPopup::Close() {
  if (auto* queen = platform::Scene::FindObjectOfType<Behaviours::QueenAntBehaviour>()) queen->OpenCurrentNavigation();
  shown_ = false;
  PopupView::Close();
}

void MapPopup::OnClosed() {
  if (_mapHandTutorialActivated) {
    StopContentPositionRoutine();
    // The routine may have hidden the hand, so it is shown again before the tutorial stops.
    if (auto* hand = _mapHandTutorial.Get()) hand->ShowHideHand(true);
    if (auto* tutorials = Tutorials::TutorialController::Instance()) tutorials->StopActiveTutorial();
    _mapHandTutorialActivated = false;
  }
  PopupView::OnClosed();
}

void MapPopup::InitializeMapLevelElements() {
  const std::vector<int32_t> opened = MapController::GetOpenedMapIds();
  const int32_t current = PlayerData::CurrentMapId();
  if (auto* grid = platform::Scene::FindObjectOfType<Controllers::GridController>()) {
    const std::vector<int32_t> reached = grid->GetLevelStarInfo();
    const auto stored = MapController::GetStarIndexesByLevelId(current);
    // Stars are written when none are stored or more are reached now: two stored and three reached
    // saves, three stored and two reached keeps the old list.
    if (!stored || stored->size() < reached.size()) MapController::SaveLevelStar(current, reached);
  }
  for (const auto& ref : _mapLevelElements) {
    MapLevelElement* card = ref.Get();
    if (!card) continue;
    const bool unlocked = std::find(opened.begin(), opened.end(), card->Id()) != opened.end();
    card->Initialize(unlocked, current == card->Id(), MapController::GetStarIndexesByLevelId(card->Id()).value_or(
                                                          std::vector<int32_t>{}));
  }
}

MapPopup::MapLevelElement* MapPopup::GetMapElementById(int32_t id) const {
  for (const auto& ref : _mapLevelElements)
    if (MapLevelElement* card = ref.Get(); card && card->Id() == id) return card;
  return nullptr;
}

void MapPopup::SetCurrentMapPosition() {
  auto* content = RectOf(_scrollContent);
  if (content) platform::ui::VerticalLayoutGroup::ForceRebuildNow(*content);
  if (_mapLevelElements.size() == 1)
    if (auto* soon = RectOf(_comingSoon)) soon->SetSizeWithCurrentAnchors(1, 500);
  float y = kContentTop;
  const int32_t current = PlayerData::CurrentMapId();
  if (current >= 3) {
    MapLevelElement* card = GetMapElementById(current);
    // With no card for the current level the scroll position is left as it was.
    if (!card) return;
    // Level 3 scrolls to 1 * 225.62 + 20 = 245.62 and level 5 to 696.86; levels 1 and 2 stay at
    // 20.
    y = static_cast<float>(card->Id() - 2) * kCardStep + kContentTop;
  }
  if (content) content->anchoredPosition.y = y;
}

void MapPopup::Update() {
  // The hand is placed again on each update because scrolling moves the button; it sits 40 units
  // below it.
  if (!_mapHandTutorialActivated || _mapLevelElements.size() < 2) return;
  MapLevelElement* second = _mapLevelElements[1].Get();
  auto* hand = _mapHandTutorial.Get();
  platform::Transform* button = second ? second->GetTravelButtonContainerTransform() : nullptr;
  if (!hand || !button) return;
  const auto* rect = button->gameObject().GetComponent<platform::ui::RectTransform>();
  const platform::Vector2 at = rect ? rect->position() : platform::Vector2(button->position().x, button->position().y);
  hand->SetHandPosition(platform::Vector3(at.x, at.y - kHandBelowButton, 0));
}

platform::Routine MapPopup::ContentPositionRoutine() {
  // The routine may outlast the popup, so it goes through a Ref that is tested again after each
  // wait, and it ends when the popup is gone.
  platform::Ref<MapPopup> self(this);
  while (self) {
    auto* content = RectOf(self->_scrollContent);
    if (auto* hand = self->_mapHandTutorial.Get(); hand && content)
      hand->ShowHideHand(content->localPosition().y < kHandVisibleBelowY);
    co_yield platform::WaitForFixedStep();
  }
}

void MapPopup::StopContentPositionRoutine() {
  if (_contentPositionCoroutine.Running()) StopCoroutine(_contentPositionCoroutine);
  _contentPositionCoroutine = {};
}

}  // namespace CpiTemplate::Game::Scripts::Views::Popups
