#pragma once
// The map of levels, opened while the queen stands in the map building: one card per level,
// scrolled to the level being played. The first time a second card can be travelled to, a
// hand points at its travel button. In the sequential mode only the levels of the remote order
// are shown, in that order.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/navigation/ContentParams.h"
#include "framework/navigation/PopupView.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"
#include "screens/popups/MapLevelElement.h"
#include "screens/tutorials/MapHandTutorial.h"

namespace CpiTemplate::Game::Scripts::Views::Popups {

class MapPopup : public ZorbitNavigation::PopupView {
 public:
  using MapLevelElement = ::Game::Scripts::Views::Elements::MapLevelElement;

  std::vector<platform::Ref<MapLevelElement>> _mapLevelElements;
  platform::Ref<platform::GameObject> _scrollContent;
  platform::Ref<platform::GameObject> _scrollView;
  platform::Ref<platform::GameObject> _comingSoon;

  void Open(const std::shared_ptr<ZorbitNavigation::PopupParams>& params) override;
  void Close() override;
  void OnClosed() override;

  // Refreshes every card: unlocked, current and stars.
  void InitializeMapLevelElements();
  // The first card with the id, or none.
  MapLevelElement* GetMapElementById(int32_t id) const;
  // Scrolls the content to the level being played.
  void SetCurrentMapPosition();
  // Keeps and orders the cards of the sequential level order.
  void SetSequentialMap();

  bool MapHandTutorialActivated() const { return _mapHandTutorialActivated; }

  void Start() override;
  void Update() override;

 private:
  platform::Routine ContentPositionRoutine();
  void StopContentPositionRoutine();

  bool _mapHandTutorialActivated = false;
  platform::Ref<CpiTemplate::Game::Scripts::Utility::Tutorials::MapHandTutorial> _mapHandTutorial;
  bool _sequentialLevelInitialized = false;
  platform::RoutineHandle _contentPositionCoroutine{};
  bool _isInitialized = false;
  bool shown_ = false;
};

}  // namespace CpiTemplate::Game::Scripts::Views::Popups
