#pragma once
// The queen's looping cut sound (the ant sound below strength level 10, the vehicle sound from
// level 10 on), the fence-hit sound, and the ducking of the cut sounds while the queen is in
// her base. A sound plays only when both the player's switch (PlayerData.SoundEnabled) and the
// remote switch ("soundEnabled") are on.
//
// The playing flag is set only when a cut sound is actually started, so a call that found a
// switch off leaves the way open: the next PlayCutSound once both are on starts the sound (the
// remote switch often arrives after the controller's first frame).

#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Controllers {

class SoundController : public platform::Component {
 public:
  // Strength levels from this one on cut with the vehicle sound.
  static constexpr int32_t kVehicleStrengthLevel = 10;
  static constexpr float kBaseVolume = 0.1f;   // in the base
  static constexpr float kFieldVolume = 0.4f;  // in the field

  void PlayCutSound();
  void PlayFenceHitSound();
  // Stop both cut sounds, or one of them; each clears the playing flag.
  void StopBothSounds();
  void StopAntCutSound();
  void StopAntVehicleCutSound();
  // Both cut sounds to 0.1 / 0.4 when either switch is on (the queen enters / leaves the base).
  void DecreaseSoundsVolume();
  void IncreaseSoundsVolume();

  bool IsCutSoundPlaying() const { return _isCutSoundPlaying; }

  void Start() override;
  void OnDestroy() override;

  static void DescribeFields(platform::FieldList<SoundController>& fields);

 private:
  static bool BothSwitchesOn();
  static bool EitherSwitchOn();
  void SetCutSoundsVolume(float volume);
  void OnQueenStrengthChanged();
  void OnSoundStatusChanged(bool on);

  platform::Ref<platform::AudioSource> _antCutSound;
  platform::Ref<platform::AudioSource> _vehicleCutSound;
  platform::Ref<platform::AudioSource> _fenceHitSound;
  bool _isCutSoundPlaying = false;
  platform::Subscriptions _subscriptions;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
