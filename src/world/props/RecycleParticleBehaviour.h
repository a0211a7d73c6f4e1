#pragma once
// A pooled particle that goes back to its pool when its particle system stops.

#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class RecycleParticleBehaviour : public platform::Component {
 public:
  void OnParticleSystemStopped() override;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
