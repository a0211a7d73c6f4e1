#pragma once
// What the base's trigger zones share: the "Ant" layer test, the queen behind a contact, the
// in-game panel when it is the active panel, whether the next-level popup shows, and the short
// lock that keeps one crossing from opening a screen twice.

#include "framework/timers/CoroutineController.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace Game::Scripts::Views::Panels {
class InGamePanel;
}

namespace CpiTemplate::Game::Scripts::Behaviours {

class QueenAntBehaviour;

namespace BaseZones {

constexpr float kLockSeconds = 0.5f;

bool OnAntLayer(const platform::Collider& other);
// The queen whose collider this is (on her object or under it), or null.
QueenAntBehaviour* QueenOf(const platform::Collider& other);
::Game::Scripts::Views::Panels::InGamePanel* ActiveInGamePanel();
bool IsPopupShowing();
bool IsNextLevelPopupShowing();

// Sets the zone's lock and frees it after `seconds` of real time (unless the zone is gone).
template <class Zone>
void LockFor(Zone& zone, bool Zone::*locker, float seconds = kLockSeconds) {
  zone.*locker = true;
  platform::Ref<Zone> ref(&zone);
  ZorbitCoroutine::CoroutineController::DoAfterGivenTime(seconds, [ref, locker] {
    if (Zone* z = ref.Get()) z->*locker = false;
  });
}

}  // namespace BaseZones
}  // namespace CpiTemplate::Game::Scripts::Behaviours
