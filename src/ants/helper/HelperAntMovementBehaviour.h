#pragma once
// Fits the helper ant to the ground every physics step: a ray down from above its position
// against the ground layers places it on the hit point plus YOffset. Its rotation is left to
// the follow step; the look-ahead tilt fields are kept but not applied to the helper.

#include <cstdint>

#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class HelperAntMovementBehaviour : public platform::Component {
 public:
  float LookAheadRaycast = 0;
  float RaycastHeightOffset = 0.5f;
  float RaycastCheckRange = 5;
  float YOffset = 0;
  int32_t GroundLayerMask = 0;
  float AheadBlend = 0.5f;
  float FittingSpeed = 6;
  bool RelativeLookUp = true;
  float RelativeLookUpBias = 0.25f;
  float RotationYAxis = 0;

  const platform::RaycastHit& LastRaycast() const { return _lastRaycast; }
  void SetLastRaycast(const platform::RaycastHit& hit) { _lastRaycast = hit; }
  bool LastRaycastHit() const { return _lastRaycastHit; }

  void FixedUpdate() override;

 private:
  platform::RaycastHit _lastRaycast;
  bool _lastRaycastHit = false;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
