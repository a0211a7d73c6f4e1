/*
 * Each source keeps the id of at most one voice and drives it through AudioDevice. Play starts the
 * voice and records the volume it sent; Update sends the volume again only when mute or volume has
 * changed it. Clip, loop and pitch are read when a voice starts, so later edits wait for the next
 * Play.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Registry.h"

namespace platform {

// Scene-file clips by name.
template <>
struct FieldTraits<AudioClipPtr> {
  // An empty text means success; on an error the clip is left as it was.
  static std::string Read(AudioClipPtr& out, const nlohmann::json& j, FieldReadContext&) {
    if (j.is_null()) {
      out.reset();
      return {};
    }
    if (!j.is_string()) return JsonTypeError("a sound clip name", j);
    if (!AudioClips::Has(j.get<std::string>())) return "no sound clip named \"" + j.get<std::string>() + "\"";
    out = AudioClips::Get(j.get<std::string>());
    return {};
  }
  static void Remap(AudioClipPtr&, const RefRemap&) {}
};

struct AudioSourceFields {
  static void Describe(FieldList<AudioSource>& f) {
    f.Field("Clip", &AudioSource::clip);
    f.Field("Loop", &AudioSource::loop);
    f.Field("PlayOnAwake", &AudioSource::playOnAwake);
    f.Field("Mute", &AudioSource::mute);
    f.Field("Pitch", &AudioSource::pitch);
    f.Field("Volume", &AudioSource::volume_);
  }
};

COLONY_COMPONENT(AudioSource, "Platform.Audio", [](auto& f) { AudioSourceFields::Describe(f); });

void AudioSource::SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSource::Play() {
  // Stopping first matters: overwriting voice_ would leave the old voice playing with no id to
  // stop it.
  Stop();
  if (!clip) return;
  // Clamped again because scene files fill volume_ directly, without SetVolume.
  float v = mute ? 0.0f : std::clamp(volume_, 0.0f, 1.0f);
  voice_ = AudioDevice::Play(*clip, v, pitch, loop);
  sentVolume_ = v;
}

void AudioSource::Stop() {
  if (voice_) AudioDevice::Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ != 0 && AudioDevice::IsPlaying(voice_); }

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  // The voice id is dropped, so later mute or volume changes don't reach it either. Volume 0.8
  // with scale 2 gives 1.6 and plays at 1.
  AudioDevice::Play(*oneShot, mute ? 0.0f : std::clamp(volume_ * volumeScale, 0.0f, 1.0f), pitch, false);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (!voice_) return;
  float v = mute ? 0.0f : std::clamp(volume_, 0.0f, 1.0f);
  if (v != sentVolume_) {
    AudioDevice::SetVolume(voice_, v);
    sentVolume_ = v;
  }
}

}  // namespace platform
