/*
 * Update copies the transform's position into one global shader vector, so with several instances
 * the last one updated in a frame decides the value.
 */
#include "framework/numbers/PlayerMove.h"

#include "platform/render/ShaderProperties.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace Game::Scripts::Helpers {

COLONY_COMPONENT_NOFIELDS(PlayerMove, "Game.Scripts.Helpers");

void PlayerMove::Update() {
  platform::Vector3 p = transform().position();
  platform::Shader::SetGlobalVector(PositionProperty, platform::Vector4{p.x, p.y, p.z, 0.0f});
}

}  // namespace Game::Scripts::Helpers
