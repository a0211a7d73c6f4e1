/*
 * Registers a rope weapon's parts as component fields and holds no logic: QueenAntWeaponController
 * switches the extra blades, and QueenAntWeaponDurabilityBehaviour copies the renderers, particles
 * and colour.
 */
#include "ants/queen/WeaponBehaviour.h"

#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(WeaponBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("MainKnives", &WeaponBehaviour::MainKnives);
  f.Field("OtherKnives", &WeaponBehaviour::OtherKnives);
  f.Field("KnifeParticles", &WeaponBehaviour::KnifeParticles);
  f.Field("Renderers", &WeaponBehaviour::Renderers);
  f.Field("DefaultColor", &WeaponBehaviour::DefaultColor);
});

}  // namespace CpiTemplate::Game::Scripts::Behaviours
