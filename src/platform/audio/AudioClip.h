#pragma once
// Sound clips: mono float samples (−1..1) at a sample rate. Clips are made by our own code
// (SoundSynth) and registered by name at start-up; `AudioClips` finds them for scene files.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int32_t frequency = 44100);

  const std::string& name() const { return name_; }
  int32_t frequency() const { return frequency_; }
  int32_t samples() const { return static_cast<int32_t>(data_.size()); }
  float length() const { return frequency_ > 0 ? static_cast<float>(data_.size()) / static_cast<float>(frequency_) : 0; }
  const std::vector<float>& data() const { return data_; }
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  std::vector<float> data_;
  int32_t frequency_;
  uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Clips by name: those the game registers at start-up (none are built in).
class AudioClips {
 public:
  static void Register(AudioClipPtr clip);
  // Null (and a warning) for an unknown name.
  static AudioClipPtr Get(const std::string& name);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
};

}  // namespace platform
