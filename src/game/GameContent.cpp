/*
 * Forces each piece of named content to be built and registered up front; the returned values are
 * dropped because only the side effects of the calls matter.
 */
#include "game/GameContent.h"

#include "ants/AntAnimatorController.h"
#include "ants/battle/EnemyAnimatorController.h"
#include "game/GameSounds.h"
#include "screens/elements/GameIcons.h"
#include "world/grass/GrassBladeMesh.h"
#include "world/grass/GrassShader.h"

namespace Game {

void RegisterContent() {
  Ants::AntAnimatorController::Get();
  Ants::EnemyAnimatorController::Get();
  World::Grass::GrassShader::Kind();
  World::Grass::GrassBladeMesh::Get();
  Screens::GameIcons::Register();
  GameSounds::Register();
}

}  // namespace Game
