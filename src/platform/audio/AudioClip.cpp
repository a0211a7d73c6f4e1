#include "platform/audio/AudioClip.h"

#include <atomic>

#include "platform/core/NamedLibrary.h"

namespace platform {
namespace {

uint64_t NextClipId() {
  static std::atomic<uint64_t> id{0};
  return ++id;
}

NamedLibrary<const AudioClip>& Library() {
  static auto* lib = new NamedLibrary<const AudioClip>("sound clip", nullptr);
  return *lib;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int32_t frequency)
    : name_(std::move(name)), data_(std::move(samples)), frequency_(frequency > 0 ? frequency : 44100), id_(NextClipId()) {}

void AudioClips::Register(AudioClipPtr clip) {
  if (!clip) return;
  const std::string name = clip->name();  // read before the pointer moves into the library
  Library().Register(name, std::move(clip));
}
AudioClipPtr AudioClips::Get(const std::string& name) { return Library().Get(name); }
bool AudioClips::Has(const std::string& name) { return Library().Has(name); }
std::vector<std::string> AudioClips::Names() { return Library().Names(); }

}  // namespace platform
