/*
 * Computes the level-complete reward from the current level's grass grid and the stored player
 * level.
 */
#include "game/economy/EconomyController.h"

#include "game/flow/InGameController.h"
#include "game/state/PlayerData.h"

namespace Game::Scripts::Controllers {

int32_t EconomyController::GetLevelCompleteBonus() {
  constexpr float kLevelCompleteBonusMultiplier = 3;
  auto* game = InGameController::Instance();
  auto* level = game ? game->CurrentLevel.Get() : nullptr;
  auto* grid = level ? level->GridController.Get() : nullptr;
  const float cells = grid ? static_cast<float>(grid->GetTotalGrassCount()) : 0.0f;
  const float bonus = kLevelCompleteBonusMultiplier * (2 * cells) * static_cast<float>(Models::PlayerData::PlayerLevel());
  // 100 cells at level 4 give 3 * 200 * 4 = 2400. Casting a float outside the int32 range is
  // undefined, so large values saturate first.
  return bonus >= 2147483647.0f ? 2147483647 : static_cast<int32_t>(bonus);
}

}  // namespace Game::Scripts::Controllers
