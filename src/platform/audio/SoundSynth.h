#pragma once
// The game's sounds, synthesised (deterministically) so that every sound has its source here.

#include "platform/audio/AudioClip.h"

namespace platform {

namespace SoundSynth {
constexpr int32_t kRate = 44100;
// A buzzing blade loop, 0.5 s, seamless.
AudioClipPtr CutLoop();
// A lower engine-and-blades loop, 1 s, seamless.
AudioClipPtr VehicleCutLoop();
// A wooden knock, 0.25 s.
AudioClipPtr FenceHit();
// A rising pop, 0.12 s.
AudioClipPtr Pop();
// Two bright tones, 0.35 s.
AudioClipPtr Coin();
// A short tick, 0.04 s.
AudioClipPtr Click();
}  // namespace SoundSynth

}  // namespace platform
