/*
 * Draws uniform integers and floats from one shared state: a Mersenne Twister engine and two
 * optional replacement functions. A replacement, when set, answers instead of the engine. Both
 * Range overloads advance the same engine, so a seeded run repeats its numbers only if integer and
 * float draws keep their order.
 */
#include "framework/numbers/RandomSource.h"

#include <random>
#include <utility>

namespace framework::numbers {
namespace {

struct State {
  std::mt19937 engine{std::random_device{}()};
  RandomSource::IntRange intRange;
  RandomSource::FloatRange floatRange;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

int32_t RandomSource::Range(int32_t low, int32_t high) {
  // Returns before the replacement or the engine is touched, so an empty range uses up no draw.
  if (high <= low) return low;
  State& state = Current();
  if (state.intRange) return state.intRange(low, high);
  return std::uniform_int_distribution<int32_t>(low, high - 1)(state.engine);
}

float RandomSource::Range(float min, float max) {
  State& state = Current();
  if (state.floatRange) return state.floatRange(min, max);
  if (!(min < max)) return min;
  // Uniform over the closed range: a draw in [0, 1] scaled onto it.
  double unit = static_cast<double>(state.engine() - std::mt19937::min()) /
                static_cast<double>(std::mt19937::max() - std::mt19937::min());
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

void RandomSource::SetIntRange(IntRange range) { Current().intRange = std::move(range); }
void RandomSource::SetFloatRange(FloatRange range) { Current().floatRange = std::move(range); }
void RandomSource::Seed(uint32_t seed) { Current().engine.seed(seed); }

}  // namespace framework::numbers
