/*
 * Computes the game's short sounds sample by sample from formulas over the time t in seconds,
 * mixing sine tones, noise and exponential fades. Each maker returns a clip, and Register() runs
 * them all once.
 */
#include "game/GameSounds.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundSynth.h"

namespace Game {

using platform::AudioClipPtr;
using namespace platform::SoundSynth;

AudioClipPtr GameSounds::CutLoop() { return Buzz("CutLoop", 0.5, 110, 16, 0.45f); }
AudioClipPtr GameSounds::VehicleCutLoop() { return Buzz("VehicleCutLoop", 1.0, 70, 12, 0.5f); }

AudioClipPtr GameSounds::FenceHit() {
  // A fresh generator per call keeps the samples repeatable.
  Noise noise;
  return Clip("FenceHit", 0.25, [&noise](double t) {
    float decay = static_cast<float>(std::exp(-t * 22.0));
    // The noise dies much faster than the tone: at 0.05 s burst is about 0.002 while decay is
    // still 0.33.
    float burst = static_cast<float>(std::exp(-t * 120.0));
    return 0.7f * decay * static_cast<float>(std::sin(kTau * 180.0 * t)) + 0.3f * burst * noise.Next();
  });
}

AudioClipPtr GameSounds::Pop() {
  // The pitch rises from 600 to 1,200 Hz: the phase is the integral of the frequency.
  return Clip("Pop", 0.12, [](double t) {
    // Its derivative is 600 + 5000t, which gives 1,200 at t = 0.12.
    double phase = 600.0 * t + 2500.0 * t * t;
    float env = static_cast<float>(std::min(1.0, t / 0.004) * std::exp(-t * 30.0));
    return 0.7f * env * static_cast<float>(std::sin(kTau * phase));
  });
}

AudioClipPtr GameSounds::Coin() {
  return Clip("Coin", 0.35, [](double t) {
    bool second = t >= 0.08;
    double f = second ? 1318.5 : 987.8;
    // Time since the current tone began, so the second tone gets its own attack and fade.
    double local = second ? t - 0.08 : t;
    float env = static_cast<float>(std::min(1.0, local / 0.003) * std::exp(-local * (second ? 9.0 : 30.0)));
    float tone = static_cast<float>(std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t));
    return 0.45f * env * tone;
  });
}

AudioClipPtr GameSounds::Click() {
  Noise noise;
  return Clip("Click", 0.04, [&noise](double t) {
    float env = static_cast<float>(std::exp(-t * 150.0));
    float tick = t < 0.002 ? noise.Next() * 0.5f : 0.0f;
    return env * (0.5f * static_cast<float>(std::sin(kTau * 3000.0 * t)) + tick);
  });
}

void GameSounds::Register() {
  // The static initialiser runs once, even with concurrent first calls.
  static const bool registered = [] {
    for (const AudioClipPtr& c : {CutLoop(), VehicleCutLoop(), FenceHit(), Pop(), Coin(), Click()})
      platform::AudioClips::Register(c);
    return true;
  }();
  (void)registered;
}

}  // namespace Game
