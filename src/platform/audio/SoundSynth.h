#pragma once
// Sound synthesis: the pieces that clips are made from by our own code (deterministically), so
// every sound has its source in the repository. The game defines its clips with these and
// registers them with `AudioClips` by name.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform::SoundSynth {

constexpr int32_t kRate = 44100;
constexpr double kTau = 6.283185307179586;

// A small deterministic noise source, −1..1; the same sequence from the same state.
struct Noise {
  uint32_t state = 0x9e3779b9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Silence of `seconds` at kRate.
std::vector<float> Samples(double seconds);
// The time of sample `i` at kRate.
inline double T(size_t i) { return static_cast<double>(i) / kRate; }
// A sawtooth, −1..1, one period per unit of `phase`.
float Saw(double phase);

// A clip of `seconds` whose sample at time t is wave(t), taken in order.
template <class Wave>
AudioClipPtr Clip(std::string name, double seconds, Wave wave) {
  std::vector<float> s = Samples(seconds);
  for (size_t i = 0; i < s.size(); ++i) s[i] = wave(T(i));
  return std::make_shared<AudioClip>(std::move(name), std::move(s), kRate);
}

// Blends the last `fade` samples into the first ones and drops them, so a loop has no click
// where it wraps. Does nothing to fewer than 2 × fade samples.
void MakeSeamless(std::vector<float>& s, size_t fade);

// A seamless loop of `seconds`: a sawtooth hum at `hum` Hz (with its slightly detuned octave)
// chopped at `chop` Hz, over low-passed noise, scaled by `gain`.
AudioClipPtr Buzz(std::string name, double seconds, double hum, double chop, float gain);

}  // namespace platform::SoundSynth
