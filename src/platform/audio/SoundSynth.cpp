/*
 * Builds clips as float samples in memory; Buzz renders slightly too much sound and lets
 * MakeSeamless fold the surplus into the start.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace platform::SoundSynth {

std::vector<float> Samples(double seconds) {
  // Adding 0.5 rounds to the nearest sample; a negative length gives none.
  return std::vector<float>(static_cast<size_t>(std::max(seconds, 0.0) * kRate + 0.5));
}

float Saw(double phase) { return static_cast<float>(2.0 * (phase - std::floor(phase + 0.5))); }

void MakeSeamless(std::vector<float>& s, size_t fade) {
  if (fade == 0 || s.size() < 2 * fade) return;
  const size_t n = s.size();
  for (size_t i = 0; i < fade; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(fade);
    // At i = 0 the result is s[n - fade], the sample that originally followed the new last one, so
    // the wrap is continuous.
    s[i] = s[i] * w + s[n - fade + i] * (1.0f - w);
  }
  s.resize(n - fade);
}

AudioClipPtr Buzz(std::string name, double seconds, double hum, double chop, float gain) {
  // For 1 second this makes 44541 samples; the fade takes 441 off, leaving 44100.
  auto s = Samples(seconds + 0.01);
  Noise noise;
  float low = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = T(i);
    low += 0.15f * (noise.Next() - low);
    float envelope = 0.6f + 0.4f * static_cast<float>(std::sin(kTau * chop * t));
    s[i] = gain * envelope * (0.6f * Saw(hum * t) + 0.25f * Saw(hum * 2.01 * t) + 0.5f * low);
  }
  MakeSeamless(s, static_cast<size_t>(0.01 * kRate));
  return std::make_shared<AudioClip>(std::move(name), std::move(s), kRate);
}

}  // namespace platform::SoundSynth
