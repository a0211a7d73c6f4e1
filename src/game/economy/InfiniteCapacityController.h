#pragma once
// The infinite-capacity power-up: while it runs, the helper ant's capacity does not limit the
// queen. It counts down in game time, and only while the queen is out in the field (her
// IsOutOfBase flag false); it stands still while she is in the base, at time scale 0 and while
// the application is paused. Starting it while active restarts it at the full duration.

#include "ants/queen/QueenAntBehaviour.h"
#include "framework/log/SingletonBehaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace CpiTemplate::Game::Scripts::Controllers {

class InfiniteCapacityController : public ZorbitUtils::SingletonBehaviour<InfiniteCapacityController> {
 public:
  bool IsInfiniteCapacityActive = false;
  float RemainingTime = 0;  // seconds

  // True at the start, false at the end.
  static inline platform::Event<bool> InfiniteCapacityTriggered;
  // The remaining seconds, every counted frame.
  static inline platform::Event<float> InfiniteCapacityTimeChanged;

  // Starts (or restarts) the power-up for the remote InfiniteCapacityDuration. The first one ever
  // marks IsBasketPowerUpTaken; later ones raise AwardTaken(1).
  void MakeInfiniteCapacity();
  void ResetInfiniteCapacity();

  void Update() override;

 protected:
  void OnAwake() override { IsInfiniteCapacityActive = false; }

 private:
  // The scene's queen, found at first need; null when the scene has none (the power-up then
  // counts down, as nothing holds her in the base).
  Behaviours::QueenAntBehaviour* Queen();

  platform::Ref<Behaviours::QueenAntBehaviour> _queen;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
