/*
 * Plays a burst of cut grass and hands its object back to the pool when the burst ends. Play tints
 * the systems, starts the main one and leaves the recycling to a condition given to the coroutine
 * controller.
 */
#include "world/grass/GrassParticleBehaviour.h"

#include "framework/pool/TolvObjectPoolManager.h"
#include "framework/timers/CoroutineController.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours::Grass {

COLONY_COMPONENT(GrassParticleBehaviour, "CpiTemplate.Game.Scripts.Behaviours.Grass", [](auto& f) {
  f.Field("_particle", &GrassParticleBehaviour::_particle);
  f.Field("_smallParticle", &GrassParticleBehaviour::_smallParticle);
  f.Field("_smallestParticle", &GrassParticleBehaviour::_smallestParticle);
});

void GrassParticleBehaviour::Play(platform::Color color) {
  const platform::Color tint{color.r + 0.2f, color.g + 0.2f, color.b + 0.2f, color.a};
  for (auto* system : {_particle.Get(), _smallParticle.Get(), _smallestParticle.Get()})
    if (system) system->main.startColor = tint;
  platform::ParticleSystem* main = _particle.Get();
  if (!main) return;
  main->Play();
  // The lambdas outlive this call, so they hold Refs and look them up again: a system destroyed
  // meanwhile counts as finished, and a destroyed object is not recycled.
  platform::Ref<platform::ParticleSystem> particle(main);
  platform::Ref<platform::GameObject> object(&gameObject());
  ZorbitCoroutine::CoroutineController::DoAfterCondition(
      [particle] { return !particle || !particle->IsAlive(); },
      [particle, object] {
        if (auto* p = particle.Get()) p->Stop();
        if (auto* o = object.Get()) GrynToolbox::Packages::TolvObjectPool::TolvObjectPoolManager::Recycle(o);
      });
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours::Grass
