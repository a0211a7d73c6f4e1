/*
 * Casts one ray per physics step and moves the object only when it hits; a miss leaves the
 * position as it was. The outcome is stored either way, so the getters describe the latest step.
 */
#include "ants/helper/HelperAntMovementBehaviour.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(HelperAntMovementBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("LookAheadRaycast", &HelperAntMovementBehaviour::LookAheadRaycast);
  f.Field("RaycastHeightOffset", &HelperAntMovementBehaviour::RaycastHeightOffset);
  f.Field("RaycastCheckRange", &HelperAntMovementBehaviour::RaycastCheckRange);
  f.Field("YOffset", &HelperAntMovementBehaviour::YOffset);
  f.Field("GroundLayerMask", &HelperAntMovementBehaviour::GroundLayerMask);
  f.Field("AheadBlend", &HelperAntMovementBehaviour::AheadBlend);
  f.Field("FittingSpeed", &HelperAntMovementBehaviour::FittingSpeed);
  f.Field("RelativeLookUp", &HelperAntMovementBehaviour::RelativeLookUp);
  f.Field("RelativeLookUpBias", &HelperAntMovementBehaviour::RelativeLookUpBias);
  f.Field("RotationYAxis", &HelperAntMovementBehaviour::RotationYAxis);
});

void HelperAntMovementBehaviour::FixedUpdate() {
  using platform::Vector3;
  platform::Transform& t = transform();
  Vector3 up = Vector3::up();
  // A bias of 0.25 takes up a quarter of the way from the object's own up to world up, so on a
  // slope the ray leans with the object.
  if (RelativeLookUp) up = Vector3::Lerp(t.up(), Vector3::up(), RelativeLookUpBias).normalized();
  const Vector3 origin = t.position() + up * RaycastHeightOffset;
  platform::RaycastHit hit;
  // With the default fields an upright ray starts 0.5 above the position and is 5 long, so it
  // finds ground down to 4.5 below.
  _lastRaycastHit = platform::Physics::Raycast(origin, up * -1.0f, hit, RaycastCheckRange + std::fabs(YOffset),
                                               GroundLayerMask, platform::QueryTriggerInteraction::Ignore);
  _lastRaycast = hit;
  if (_lastRaycastHit) t.SetPosition(hit.point + Vector3::up() * YOffset);
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
