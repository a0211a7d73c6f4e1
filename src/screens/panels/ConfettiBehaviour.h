#pragma once
// The confetti burst that celebrates a finished level: batches of particle systems played one
// after another, each after its own delay (game time).

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

namespace Game::Scripts::Behaviours {

struct ConfettiBatch {
  std::vector<platform::Ref<platform::ParticleSystem>> Confettis;
  // Seconds before the batch plays; 0.01 or less plays at once.
  float Delay = 0;
  static void Fields(platform::FieldList<ConfettiBatch>& f);
};

class ConfettiBehaviour : public platform::Component {
 public:
  std::vector<ConfettiBatch> _batches;
  // Seconds after the last batch before the launch counts as finished.
  float _delayAfterSequence = 0;

  // A launch was requested; a launch sequence finished.
  static inline platform::Event<> LaunchBegin;
  static inline platform::Event<> LaunchEnd;

  // Asks every enabled confetti component to launch.
  static void Launch();
  // True while at least one confetti component is enabled.
  static bool SceneHasConfetti();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLaunchBegin();
  platform::Routine LaunchRoutine();

  platform::RoutineHandle running_{};
  platform::EventToken launchToken_{};
  bool subscribed_ = false;
};

}  // namespace Game::Scripts::Behaviours
