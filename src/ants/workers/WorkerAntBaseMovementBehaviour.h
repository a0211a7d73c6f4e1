#pragma once
// One worker's paths out of and back into the spawn base. The spawn base copies the template of
// this component for every new worker, turned about the vertical axis, so each worker leaves on a
// path of its own. The first path runs from the start point out of the base and ends over the
// ground; the navigation walk home ends at the finish point, where the finish path takes over.

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/navigation/SmoothPath.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class WorkerAntBaseMovementBehaviour : public platform::Component {
 public:
  // Editor-set.
  platform::Ref<platform::WaypointPath> _firstPath;
  platform::Ref<platform::WaypointPath> _finishPath;
  platform::Ref<platform::Transform> _startTransform;
  platform::Ref<platform::Transform> _finishTransform;

  platform::WaypointPath* FirstPath() const { return _firstPath.Get(); }
  platform::WaypointPath* FinishPath() const { return _finishPath.Get(); }
  // World positions of the start and finish points (this object's own position without them).
  platform::Vector3 StartPosition() const;
  platform::Vector3 FinishPosition() const;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
