#include "platform/audio/SoundSynth.h"

#include <cmath>
#include <cstdint>

namespace platform {
namespace SoundSynth {
namespace {

constexpr double kTau = 6.283185307179586;

// A small deterministic noise source.
struct Noise {
  uint32_t state = 0x9e3779b9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

std::vector<float> Samples(double seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kRate + 0.5));
}

double T(size_t i) { return static_cast<double>(i) / kRate; }

float Saw(double phase) { return static_cast<float>(2.0 * (phase - std::floor(phase + 0.5))); }

// A clip of `seconds` whose sample at time t is wave(t), in order.
template <class Wave>
AudioClipPtr Clip(const char* name, double seconds, Wave wave) {
  auto s = Samples(seconds);
  for (size_t i = 0; i < s.size(); ++i) s[i] = wave(T(i));
  return std::make_shared<AudioClip>(name, std::move(s), kRate);
}

// Blends the tail into the head, so a loop has no click where it wraps.
void MakeSeamless(std::vector<float>& s, size_t fade) {
  if (s.size() < 2 * fade) return;
  const size_t n = s.size();
  for (size_t i = 0; i < fade; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(fade);
    s[i] = s[i] * w + s[n - fade + i] * (1.0f - w);
  }
  s.resize(n - fade);
}

// A loop of a sawtooth hum at `hum` Hz, chopped at `chop` Hz, with filtered noise; whole cycles
// of both fit the loop.
AudioClipPtr Buzz(const char* name, double seconds, double hum, double chop, float gain) {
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
  return std::make_shared<AudioClip>(name, std::move(s), kRate);
}

}  // namespace

AudioClipPtr CutLoop() { return Buzz("CutLoop", 0.5, 110, 16, 0.45f); }
AudioClipPtr VehicleCutLoop() { return Buzz("VehicleCutLoop", 1.0, 70, 12, 0.5f); }

AudioClipPtr FenceHit() {
  Noise noise;
  return Clip("FenceHit", 0.25, [&noise](double t) {
    float decay = static_cast<float>(std::exp(-t * 22.0));
    float burst = static_cast<float>(std::exp(-t * 120.0));
    return 0.7f * decay * static_cast<float>(std::sin(kTau * 180.0 * t)) + 0.3f * burst * noise.Next();
  });
}

AudioClipPtr Pop() {
  // The pitch rises from 600 to 1,200 Hz: the phase is the integral of the frequency.
  return Clip("Pop", 0.12, [](double t) {
    double phase = 600.0 * t + 2500.0 * t * t;
    float env = static_cast<float>(std::min(1.0, t / 0.004) * std::exp(-t * 30.0));
    return 0.7f * env * static_cast<float>(std::sin(kTau * phase));
  });
}

AudioClipPtr Coin() {
  return Clip("Coin", 0.35, [](double t) {
    bool second = t >= 0.08;
    double f = second ? 1318.5 : 987.8;
    double local = second ? t - 0.08 : t;
    float env = static_cast<float>(std::min(1.0, local / 0.003) * std::exp(-local * (second ? 9.0 : 30.0)));
    float tone = static_cast<float>(std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t));
    return 0.45f * env * tone;
  });
}

AudioClipPtr Click() {
  Noise noise;
  return Clip("Click", 0.04, [&noise](double t) {
    float env = static_cast<float>(std::exp(-t * 150.0));
    float tick = t < 0.002 ? noise.Next() * 0.5f : 0.0f;
    return env * (0.5f * static_cast<float>(std::sin(kTau * 3000.0 * t)) + tick);
  });
}

}  // namespace SoundSynth
}  // namespace platform
