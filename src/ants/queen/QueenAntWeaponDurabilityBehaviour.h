#pragma once
// Tints the queen's blades by how slowly she is cutting: the weapon's own colour at a good pace
// or at rest, yellow when slowing, red when stuck.

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class WeaponBehaviour;

class QueenAntWeaponDurabilityBehaviour : public platform::Component {
 public:
  std::vector<platform::Ref<platform::MeshRenderer>> _renderers;
  std::vector<platform::Ref<platform::ParticleSystem>> _particles;
  platform::Color _defaultColor = platform::Color::white();

  // `step`: the queen's step distance this physics step (0 when idle).
  void UpdateDurability(float step);
  void ChangeWeapon(WeaponBehaviour& weapon);
  void UpdateMaterialColors(platform::Color color);
  // The colour the tint moves towards for a step distance.
  platform::Color TargetColor(float step) const;
  platform::Color CurrentColor() const { return _color; }

  void Awake() override;

 private:
  platform::Color _color = platform::Color::white();
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
