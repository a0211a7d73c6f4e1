/*
 * Both status scales give the states they share the same numbers, with Initialized at 5 and only
 * Failed negative.
 */
#pragma once
// The GM client's status values.

#include <cstdint>

namespace ZorbitGM {

enum class InitializationStatus : int32_t {
  Failed = -1,
  NotStarted = 0,
  Initializing = 1,
  RetryingToSolveConnectionProblems = 2,
  WaitingToConnectInternet = 3,
  Initialized = 5,
};

enum class ServerTimeStatus : int32_t {
  Failed = -1,
  NotStarted = 0,
  Initializing = 1,
  Initialized = 5,
};

}  // namespace ZorbitGM
