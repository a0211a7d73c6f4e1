#pragma once
// One rope weapon model of the queen: its spinning blades, the extra blades revealed one per
// strength level, its particles and renderers, and its colour when she cuts at a good pace.

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class WeaponBehaviour : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> MainKnives;
  std::vector<platform::Ref<platform::GameObject>> OtherKnives;
  std::vector<platform::Ref<platform::ParticleSystem>> KnifeParticles;
  std::vector<platform::Ref<platform::MeshRenderer>> Renderers;
  platform::Color DefaultColor = platform::Color::white();
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
