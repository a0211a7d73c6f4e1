#pragma once
// The pooled burst of cut grass played where blades are bitten: tinted a little lighter than the
// grass, it returns itself to the pool once its main system has died out.

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours::Grass {

class GrassParticleBehaviour : public platform::Component {
 public:
  // Start colour of all three systems = (r + 0.2, g + 0.2, b + 0.2, a); plays the main system.
  void Play(platform::Color color);

  platform::Ref<platform::ParticleSystem> _particle;
  platform::Ref<platform::ParticleSystem> _smallParticle;
  platform::Ref<platform::ParticleSystem> _smallestParticle;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours::Grass
