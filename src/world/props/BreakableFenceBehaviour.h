#pragma once
// A fence an ant knocks over once per level: the first touch of an ant records the fence as
// broken, plays the knock and throws the upper body to one of the landing points, turning it on
// the way; the body is gone when it lands. A fence restored on a later load of the level stands
// without its upper body and takes no second knock.

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace CpiTemplate::Game::Scripts::Behaviours::Fence {

class BreakableFenceBehaviour : public platform::Component {
 public:
  static constexpr float kJumpPower = 2;
  static constexpr float kJumpSeconds = 1;
  static constexpr float kTurnSeconds = 0.95f;
  static constexpr float kMaxTurnDegrees = 90;

  platform::Ref<platform::GameObject> _upperBody;
  std::vector<platform::Ref<platform::Transform>> _jumpPoints;
  // The fence's number within the level, as the broken-fence list keeps it.
  int32_t Index = 0;
  // Left out of the level.
  bool IsClosed = false;

  void Jump();
  // Hides the upper body at once: the fence was knocked over on an earlier load.
  void CloseUpperBody();
  bool IsKnockedOver() const { return _isJump; }

  void Awake() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnDestroy() override;

 private:
  bool _isJump = false;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours::Fence
