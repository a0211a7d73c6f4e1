#pragma once
// The steps that every travel between levels shares: ending the current level towards a target,
// and, once the screen is covered, the arrival bookkeeping at the next level start followed by
// uncovering the screen.

#include <cstdint>

namespace Game::Scripts::Views::Popups::LevelTravel {

// Ends the level being played with success and `target` as the next level, without delay.
void CompleteCurrentLevel(int32_t target);

// At the next level start (once): the arrival bookkeeping for the level that started (`target`
// when none is reported), then the uncovering fade.
void ArriveAtNextStart(int32_t target, bool clearLevelEnd);

}  // namespace Game::Scripts::Views::Popups::LevelTravel
