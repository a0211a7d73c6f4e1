#pragma once
// The bite rules shared by grass cells and level-object pieces: the spawn thresholds a target
// emits its pieces at, and the pacing of the queen's bites.

#include <cstdint>
#include <vector>

#include "platform/routines/Scheduler.h"

namespace CpiTemplate::Game::Scripts::Behaviours::BiteRules {

// The spawn thresholds of a target that emits `objectCount` pieces when full, those at or below
// its current health, largest first: with 2, half the maximum health and 0.
void AppendSpawnThresholds(std::vector<float>& thresholds, int32_t objectCount, float maxHealth, float currentHealth);

// Removes the largest threshold when a prospective health reaches it; false when none is reached.
// Called until false, with one spawn per removed threshold.
bool TakeReachedThreshold(std::vector<float>& thresholds, float health);

// The queen's bite pacing: a new contact within the last bite's delay does not bite before that
// delay has passed. Due once the delay has passed by the scheduler's own measure: the bite
// routine's wait ends when the scheduler finds the delay passed, so the pass after one delay must
// bite (with any slack of its own the queen would skip passes and bite every other delay). Times
// are the loop's game clock, in double.
struct QueenBitePacing {
  double lastBiteTime = 0;
  float nextBiteDelay = 0;
  bool Due(double now) const { return platform::Scheduler::Elapsed(now - lastBiteTime, nextBiteDelay); }
  void Bitten(double now, float biteDelay) {
    lastBiteTime = now;
    nextBiteDelay = biteDelay;
  }
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours::BiteRules
