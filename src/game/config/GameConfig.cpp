/*
 * Keeps the one settings object in a function-local static, so it is ready whenever first asked
 * for, even during static initialisation, and hooks its disposal into the scene reset.
 */
#include "game/config/GameConfig.h"

#include <memory>

#include "platform/scene/Scene.h"

namespace Game::Scripts::Models {
namespace {

std::unique_ptr<GameConfig>& Slot() {
  static std::unique_ptr<GameConfig> instance;
  return instance;
}

const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] { GameConfig::Reset(); });
  return true;
}();

}  // namespace

GameConfig& GameConfig::Instance() {
  if (!Slot()) Slot() = std::make_unique<GameConfig>();
  return *Slot();
}

void GameConfig::Reset() { Slot().reset(); }

}  // namespace Game::Scripts::Models
