#pragma once
// The coin burst of the level-complete panel: the coins spread out around the panel's centre,
// then fly one after another to the coin counter. The first arrival and the last one are
// reported (with one coin, both, first then last).

#include <functional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Game::Scripts::Views::Elements {

class MovingCoinAnimator : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> _coins;
  platform::Ref<platform::GameObject> _targetPosition;
  // The fly time to the target, set at every flight.
  float duration = 0;
  platform::Vector3 _targetPositionOffset{0, 0, 0};

  // Spreads and flies every coin; the actions replace the previous ones.
  void Move(std::function<void()> onFirstCoinCollected, std::function<void()> onLastCoinCollected);
  // Moves the target to the given object's position.
  void SetTargetPosition(const platform::GameObject& target);
  float GetDuration() const { return duration; }
  bool hasTarget() const { return _targetPosition.Get() != nullptr; }

  void Start() override;

 private:
  void Fly(size_t index);
  void Arrived(size_t index);

  std::function<void()> _firstCoinCollected;
  std::function<void()> _lastCoinCollected;
};

}  // namespace Game::Scripts::Views::Elements
