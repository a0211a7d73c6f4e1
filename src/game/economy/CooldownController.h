#pragma once
// Game-time timers, one per scene object and effect kind, each with a completion action: the
// sell-quality power-up and the queen's slow-down on heavy grass use them.
//
// Timers count game time, so they stand still at time scale 0 and while the application is
// paused (no game time passes then); focus loss does not stop them. They live in memory only:
// a quit ends them without their actions and nothing of them is saved; a level travel keeps them.

#include <cstdint>
#include <functional>
#include <map>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace CpiTemplate::Game::Scripts::Controllers {

enum class EffectType : int32_t { Movement = 0, SellQuality = 1 };

// One timer; ended, with all times 0, until started.
struct CooldownData {
  bool IsEnded = true;
  float StartTime = 0;  // game seconds since start
  float EndTime = 0;    // game seconds since start
  float Duration = 0;
  std::function<void()> OnCooldownComplete;

  // Each ends the timer and sets its times to 0 without running anything.
  void SetDefault();
  void StopCooldown();
};

class CooldownController : public platform::Component {
 public:
  // The scene's controller, set at its creation step; null when there is none.
  static CooldownController* Instance() { return instance_.Get(); }

  // Each operation first creates the object's entry and the kind's timer if missing.
  // (Re)starts the timer for `seconds` from now; the action replaces any earlier one.
  static void SetCooldown(platform::GameObject& object, EffectType kind, float seconds, std::function<void()> onComplete);
  // EndTime - now, or 0 once EndTime lies before now (also for a timer never started).
  static float GetRemainingTime(platform::GameObject& object, EffectType kind);
  // Ends the timer now: it is cleared first, then its action runs when asked and one was set (so
  // an action may restart its own timer).
  static void SetComplete(platform::GameObject& object, EffectType kind, bool runCompleteAction);
  // The timer of the pair, or null when it has no entry yet (for inspection).
  static const CooldownData* Find(platform::GameObject& object, EffectType kind);

  void Awake() override;
  // Completes every running timer whose EndTime lies before now; timers added meanwhile are
  // first visited on the next frame.
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  using Timers = std::map<platform::Ref<platform::GameObject>, std::map<EffectType, CooldownData>>;
  static Timers& AllTimers();
  static CooldownData& Entry(platform::GameObject& object, EffectType kind);
  static float Now();
  static void Complete(CooldownData& data, bool runCompleteAction);

  static inline platform::Ref<CooldownController> instance_;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
