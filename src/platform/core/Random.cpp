/*
 * Draws uniform numbers and points from one engine, so every draw moves the sequence on and the
 * order of calls decides the results for a seed.
 */
#include "platform/core/Random.h"

namespace platform {

Random::Random(uint64_t seed) : engine_(seed) {}

void Random::Seed(uint64_t seed) { engine_.seed(seed); }

int32_t Random::Range(int32_t low, int32_t high) {
  if (high <= low) return low;
  // Both bounds are inclusive here, hence the minus 1: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int64_t> d(low, static_cast<int64_t>(high) - 1);
  return static_cast<int32_t>(d(engine_));
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<double> d(0.0, 1.0);
  double u = d(engine_);
  return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

float Random::Value() { return Range(0.0f, 1.0f); }

Vector2 Random::InsideUnitCircle() {
  // Points outside the circle are redrawn, not scaled in, which keeps the density even.
  for (;;) {
    Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Random& Random::Shared() {
  static Random instance;
  return instance;
}

}  // namespace platform
