#pragma once
// The framework helpers' uniform random numbers: one process-wide generator that tests and seeded
// runs can replace.

#include <cstdint>
#include <functional>

namespace framework::numbers {

class RandomSource {
 public:
  // A uniform integer in [low, high); `low` when the range is empty.
  using IntRange = std::function<int32_t(int32_t low, int32_t high)>;
  // A uniform float in [min, max].
  using FloatRange = std::function<float(float min, float max)>;

  static int32_t Range(int32_t low, int32_t high);
  static float Range(float min, float max);

  // Replace the draws; an empty function restores the default generator.
  static void SetIntRange(IntRange range);
  static void SetFloatRange(FloatRange range);
  // Reseeds the default generator.
  static void Seed(uint32_t seed);
};

}  // namespace framework::numbers
