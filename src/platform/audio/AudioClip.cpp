#include "platform/audio/AudioClip.h"

#include <atomic>
#include <map>

#include "platform/audio/SoundSynth.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

uint64_t NextClipId() {
  static std::atomic<uint64_t> id{0};
  return ++id;
}

std::map<std::string, AudioClipPtr>& Library() {
  static auto* lib = [] {
    auto* l = new std::map<std::string, AudioClipPtr>();
    for (const AudioClipPtr& c : {SoundSynth::CutLoop(), SoundSynth::VehicleCutLoop(), SoundSynth::FenceHit(),
                                  SoundSynth::Pop(), SoundSynth::Coin(), SoundSynth::Click()})
      (*l)[c->name()] = c;
    return l;
  }();
  return *lib;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int32_t frequency)
    : name_(std::move(name)), data_(std::move(samples)), frequency_(frequency > 0 ? frequency : 44100), id_(NextClipId()) {}

void AudioClips::Register(AudioClipPtr clip) {
  if (clip) Library()[clip->name()] = std::move(clip);
}

AudioClipPtr AudioClips::Get(const std::string& name) {
  auto& lib = Library();
  auto it = lib.find(name);
  if (it == lib.end()) {
    Log::Warning("No sound clip named \"" + name + "\".");
    return nullptr;
  }
  return it->second;
}

bool AudioClips::Has(const std::string& name) { return Library().count(name) > 0; }

std::vector<std::string> AudioClips::Names() {
  std::vector<std::string> out;
  for (auto& [name, clip] : Library()) out.push_back(name);
  return out;
}

}  // namespace platform
