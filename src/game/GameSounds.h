#pragma once
// The game's sounds, synthesised by our own code: the queen's cut loops, the fence knock and the
// small effects. Each call makes the clip afresh (the same samples every time); Register() adds
// them to the platform's clips by name, so scene files and the sound controller find them.

#include "platform/audio/AudioClip.h"

namespace Game {

class GameSounds {
 public:
  // A buzzing blade loop, 0.5 s, seamless: "CutLoop".
  static platform::AudioClipPtr CutLoop();
  // A lower engine-and-blades loop, 1 s, seamless: "VehicleCutLoop".
  static platform::AudioClipPtr VehicleCutLoop();
  // A wooden knock, 0.25 s: "FenceHit".
  static platform::AudioClipPtr FenceHit();
  // A rising pop, 0.12 s: "Pop".
  static platform::AudioClipPtr Pop();
  // Two bright tones, 0.35 s: "Coin".
  static platform::AudioClipPtr Coin();
  // A short tick, 0.04 s: "Click".
  static platform::AudioClipPtr Click();

  // Registers all of them with platform::AudioClips (once; later calls do nothing).
  static void Register();
};

}  // namespace Game
