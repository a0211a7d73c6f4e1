#pragma once
// A sound source on an object: a clip, loop flag, volume (0..1), pitch; Play, Stop, isPlaying.
// Disabling the source or deactivating its object stops it. Volume changes reach a playing sound
// at the next Update.

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;  // scene files: the name of a registered clip
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  float pitch = 1;

  float volume() const { return volume_; }
  void SetVolume(float v);

  void Play();
  void Stop();
  bool isPlaying() const;
  // Plays a clip once over whatever plays (not stopped by Stop).
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend struct AudioSourceFields;
  float volume_ = 1;
  uint64_t voice_ = 0;
  float sentVolume_ = -1;
};

}  // namespace platform
