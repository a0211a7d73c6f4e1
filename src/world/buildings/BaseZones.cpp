/*
 * Lookups for the base's trigger zones that keep no state: the contact tests start from the
 * touching collider's game object, and the screen tests ask navigation afresh on each call. A
 * missing panel or popup manager reads as nothing showing, not as an error.
 */
#include "world/buildings/BaseZones.h"

#include "ants/queen/QueenAntBehaviour.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "screens/panels/InGamePanel.h"

namespace CpiTemplate::Game::Scripts::Behaviours::BaseZones {

bool OnAntLayer(const platform::Collider& other) {
  return other.gameObject().layer() == platform::LayerMask::NameToLayer("Ant");
}

QueenAntBehaviour* QueenOf(const platform::Collider& other) {
  return other.gameObject().GetComponentInParent<QueenAntBehaviour>();
}

::Game::Scripts::Views::Panels::InGamePanel* ActiveInGamePanel() {
  // The cast also gives null while a different kind of panel is active, so callers must test the
  // result.
  auto* panels = ZorbitNavigation::Nav::Panel();
  return panels ? dynamic_cast<::Game::Scripts::Views::Panels::InGamePanel*>(panels->ActivePanelView()) : nullptr;
}

bool IsPopupShowing() {
  auto* popups = ZorbitNavigation::Nav::Popup();
  return popups && popups->ActivePopupView() != nullptr;
}

bool IsNextLevelPopupShowing() {
  auto* popups = ZorbitNavigation::Nav::Popup();
  return popups && popups->ActivePopupView() && popups->CompareActiveContentType("NextLevelPopup");
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours::BaseZones
