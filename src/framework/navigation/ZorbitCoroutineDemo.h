#pragma once
// A sample of the timer service: keyed and unkeyed routines, override, stop by key, delayed
// actions under a key, and a routine that ends by itself.

#include "framework/log/ZorLog.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

namespace ZorbitCoroutine::Demo {

class ZorbitCoroutineDemo : public platform::Component {
 public:
  void Start() override;

  static platform::NamedRoutine<"ZorbitCoroutineDemo::RoutineWithoutKey"> RoutineWithoutKey();
  static platform::NamedRoutine<"ZorbitCoroutineDemo::RoutineWithKey"> RoutineWithKey();
  static platform::NamedRoutine<"ZorbitCoroutineDemo::RoutineWillDieItSelf"> RoutineWillDieItSelf();
  static ZorbitLog::ZorLog& Log();
};

}  // namespace ZorbitCoroutine::Demo
