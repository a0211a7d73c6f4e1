#pragma once
// Seedable random numbers. `Random::Shared()` is the process-wide instance the game draws from
// (tests reseed or replace it); separate instances can be made with their own seeds.

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed);

  void Seed(uint64_t seed);
  // An integer in [low, high); `low` when the range is empty.
  int32_t Range(int32_t low, int32_t high);
  // A float in [min, max].
  float Range(float min, float max);
  float Value();  // [0, 1]
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();

  // An element of the list, or nothing for an empty list.
  template <class T>
  std::optional<T> Element(const std::vector<T>& items) {
    if (items.empty()) return std::nullopt;
    return items[static_cast<size_t>(Range(0, static_cast<int32_t>(items.size())))];
  }

  static Random& Shared();

 private:
  std::mt19937_64 engine_;
};

}  // namespace platform
