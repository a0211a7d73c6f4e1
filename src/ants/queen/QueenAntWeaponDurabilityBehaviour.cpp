/*
 * Keeps one current colour and moves it a little towards a target on each update, then writes it
 * to the blade renderers and particles. QueenAntMovementBehaviour supplies the step distance, and
 * QueenAntWeaponController swaps the parts through ChangeWeapon.
 */
#include "ants/queen/QueenAntWeaponDurabilityBehaviour.h"

#include "ants/queen/WeaponBehaviour.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(QueenAntWeaponDurabilityBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_renderers", &QueenAntWeaponDurabilityBehaviour::_renderers);
  f.Field("_particles", &QueenAntWeaponDurabilityBehaviour::_particles);
  f.Field("_defaultColor", &QueenAntWeaponDurabilityBehaviour::_defaultColor);
});

namespace {
// Step distances between these are a slowing pace (yellow); below, she is stuck (red).
constexpr float kSlowStep = 0.01f;
constexpr float kGoodStep = 0.012f;
// At a 0.02 s step each update closes 4 * 0.02 = 0.08 of the remaining gap, so the tint fades
// instead of jumping.
constexpr float kTintSpeed = 4;
}  // namespace

void QueenAntWeaponDurabilityBehaviour::Awake() { _color = _defaultColor; }

// Zero is tested first because rest would otherwise fall through to red. A step of 0.05 gives the
// weapon's colour, 0.011 yellow and 0.005 red.
platform::Color QueenAntWeaponDurabilityBehaviour::TargetColor(float step) const {
  if (step == 0 || step > kGoodStep) return _defaultColor;
  if (step > kSlowStep && step < kGoodStep) return platform::Color::yellow();
  return platform::Color::red();
}

void QueenAntWeaponDurabilityBehaviour::UpdateDurability(float step) {
  _color = platform::Color::Lerp(_color, TargetColor(step), platform::Time::deltaTime() * kTintSpeed);
  UpdateMaterialColors(_color);
}

// Copies the lists, so later changes to the weapon's own lists do not reach this component. The
// current tint is kept, and the new blades fade on from it.
void QueenAntWeaponDurabilityBehaviour::ChangeWeapon(WeaponBehaviour& weapon) {
  _renderers = weapon.Renderers;
  _particles = weapon.KnifeParticles;
  _defaultColor = weapon.DefaultColor;
}

void QueenAntWeaponDurabilityBehaviour::UpdateMaterialColors(platform::Color color) {
  for (const auto& r : _renderers)
    if (platform::MeshRenderer* renderer = r.Get())
      if (auto material = renderer->material()) material->SetColor(color);
  for (const auto& p : _particles)
    if (platform::ParticleSystem* particle = p.Get()) particle->main.startColor = color;
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
