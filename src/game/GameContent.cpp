#include "game/GameContent.h"

#include "ants/AntAnimatorController.h"
#include "screens/elements/GameIcons.h"
#include "world/grass/GrassShader.h"

namespace Game {

void RegisterContent() {
  Ants::AntAnimatorController::Get();
  World::Grass::GrassShader::Kind();
  Screens::GameIcons::Register();
}

}  // namespace Game
