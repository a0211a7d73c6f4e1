#pragma once
// The 3D guidance arrow over the queen: it pulses while shown. The queen chooses its target,
// turns it and shows or hides it by activating its object.

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class Navigation3DBehaviour : public platform::Component {
 public:
  platform::Ref<platform::Transform> _arrowTransform;
  float _animationDuration = 2;
  float _animationStrength = 0.1f;
  platform::Vector3 _scaleForAnimation{2, 2, 2};
  float _durationForAnimation = 0.5f;
  platform::Ease _easeForAnimation = platform::Ease::InSine;

  void SetActive(bool show) { gameObject().SetActive(show); }
  // Restarts the pulse from scale 1: to the animation scale and back, without end.
  void PlayAnimation();
  void UpdateNavigation(platform::Vector3 position, platform::Quaternion rotation);
  // Places the arrow at `from`, turned about the vertical axis towards `toDir`.
  void UpdateNavigation(platform::Vector3 from, platform::Vector3 toDir);

  void OnEnable() override { PlayAnimation(); }
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
