/*
 * Hands the whole game object back to the object pool when the stop callback arrives, so it can be
 * reused instead of destroyed.
 */
#include "world/props/RecycleParticleBehaviour.h"

#include "framework/pool/TolvObjectPoolManager.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT_NOFIELDS(RecycleParticleBehaviour, "CpiTemplate.Game.Scripts.Behaviours");

void RecycleParticleBehaviour::OnParticleSystemStopped() { GrynToolbox::Packages::TolvObjectPool::TolvObjectPoolManager::Recycle(&gameObject()); }

}  // namespace CpiTemplate::Game::Scripts::Behaviours
