#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/loop/Loop.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

constexpr int kChannels = 32;
constexpr int kDeviceRate = 44100;

// A voice of the silent output: it "plays" for its clip's length on the loop's real clock, not
// counting time spent paused.
struct SilentVoice {
  double length;  // seconds; infinity for a loop
  double startedAt;
  double pausedFor = 0;
  double pausedAt = -1;  // while paused, when the pause began
  bool Playing(double now) const {
    double elapsed = (pausedAt >= 0 ? pausedAt : now) - startedAt - pausedFor;
    return elapsed < length;
  }
};

// A clip resampled for the device at one pitch.
struct Chunk {
  std::vector<int16_t> pcm;  // stereo
  Mix_Chunk* chunk = nullptr;
};

struct State {
  bool open = false;
  bool paused = false;
  uint64_t nextVoice = 0;
  std::map<uint64_t, SilentVoice> silent;
  // Mixer voices: the channel each voice plays on, and the voice each channel plays now.
  std::map<uint64_t, int> channelOf;
  uint64_t voiceOn[kChannels] = {};
  std::map<std::pair<uint64_t, int>, Chunk> chunks;  // by clip id and pitch in hundredths
  std::vector<AudioJournalEntry> journal;
  bool installed = false;
};

State& S() {
  static auto* s = new State();
  return *s;
}

// Once per process: the test reset, and the pause of every voice while the application is paused.
void EnsureInstalled() {
  State& s = S();
  if (s.installed) return;
  s.installed = true;
  Scene::RegisterReset([] { AudioDevice::Reset(); });
  Loop::AddHook(LoopPhase::EndOfFrame, [] { AudioDevice::SetPaused(Application::isPaused()); });
}

Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch) {
  State& s = S();
  int key = static_cast<int>(std::lround(pitch * 100.0f));
  Chunk& c = s.chunks[{clip.id(), key}];
  if (c.chunk) return c.chunk;
  // Resample to the device rate; a higher pitch plays the clip faster.
  const double step = static_cast<double>(clip.frequency()) / kDeviceRate * (key / 100.0);
  const auto& in = clip.data();
  const size_t frames = step > 0 ? static_cast<size_t>(static_cast<double>(in.size()) / step) : 0;
  c.pcm.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    double pos = static_cast<double>(i) * step;
    size_t a = static_cast<size_t>(pos);
    size_t b = std::min(a + 1, in.size() - 1);
    float f = static_cast<float>(pos - static_cast<double>(a));
    float v = std::clamp(in[a] * (1 - f) + in[b] * f, -1.0f, 1.0f);
    int16_t sample = static_cast<int16_t>(v * 32767.0f);
    c.pcm[2 * i] = c.pcm[2 * i + 1] = sample;
  }
  c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * sizeof(int16_t)));
  return c.chunk;
}

void Journal(const char* action, const std::string& clip, float volume, float pitch, bool loop) {
  S().journal.push_back({action, clip, volume, pitch, loop, Time::unscaledTime()});
}

}  // namespace

bool AudioDevice::Open() {
  EnsureInstalled();
  State& s = S();
  if (s.open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No audio device (") + SDL_GetError() + "); sound stays silent.");
    return false;
  }
  if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("No audio device (") + Mix_GetError() + "); sound stays silent.");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  s.open = true;
  return true;
}

void AudioDevice::Close() {
  State& s = S();
  if (!s.open) return;
  Mix_HaltChannel(-1);
  for (auto& [key, c] : s.chunks)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  s.chunks.clear();
  s.channelOf.clear();
  std::fill(std::begin(s.voiceOn), std::end(s.voiceOn), 0);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.open = false;
}

bool AudioDevice::isSilent() { return !S().open; }

uint64_t AudioDevice::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
  EnsureInstalled();
  State& s = S();
  volume = std::clamp(volume, 0.0f, 1.0f);
  pitch = std::clamp(pitch, 0.05f, 3.0f);
  Journal("Play", clip.name(), volume, pitch, loop);
  const uint64_t voice = ++s.nextVoice;
  if (!s.open) {
    const double now = Time::unscaledTime();
    s.silent[voice] = {loop ? INFINITY : clip.length() / pitch, now, 0, s.paused ? now : -1};
    return voice;
  }
  Mix_Chunk* chunk = ChunkFor(clip, pitch);
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) {
    Log::Warning("Sound \"" + clip.name() + "\" not played: every voice is busy.");
    return 0;
  }
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  if (uint64_t old = s.voiceOn[channel]) s.channelOf.erase(old);
  s.voiceOn[channel] = voice;
  s.channelOf[voice] = channel;
  return voice;
}

void AudioDevice::Stop(uint64_t voice) {
  State& s = S();
  if (s.silent.erase(voice)) return;
  auto it = s.channelOf.find(voice);
  if (it == s.channelOf.end()) return;
  if (s.voiceOn[it->second] == voice) {
    Mix_HaltChannel(it->second);
    s.voiceOn[it->second] = 0;
  }
  s.channelOf.erase(it);
}

bool AudioDevice::IsPlaying(uint64_t voice) {
  State& s = S();
  if (auto it = s.silent.find(voice); it != s.silent.end()) {
    if (it->second.Playing(Time::unscaledTime())) return true;
    s.silent.erase(it);
    return false;
  }
  auto it = s.channelOf.find(voice);
  if (it == s.channelOf.end()) return false;
  return s.voiceOn[it->second] == voice && Mix_Playing(it->second);
}

void AudioDevice::SetVolume(uint64_t voice, float volume) {
  State& s = S();
  auto it = s.channelOf.find(voice);
  if (it != s.channelOf.end() && s.voiceOn[it->second] == voice)
    Mix_Volume(it->second, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void AudioDevice::SetPaused(bool paused) {
  State& s = S();
  if (s.paused == paused) return;
  s.paused = paused;
  if (s.open) {
    if (paused)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }
  const double now = Time::unscaledTime();
  for (auto& [id, v] : s.silent) {
    if (paused) {
      v.pausedAt = now;
    } else if (v.pausedAt >= 0) {
      v.pausedFor += now - v.pausedAt;
      v.pausedAt = -1;
    }
  }
}

const std::vector<AudioJournalEntry>& AudioDevice::journal() { return S().journal; }
void AudioDevice::ClearJournal() { S().journal.clear(); }

void AudioDevice::Reset() {
  State& s = S();
  s.silent.clear();
  if (s.open) Mix_HaltChannel(-1);
  s.channelOf.clear();
  std::fill(std::begin(s.voiceOn), std::end(s.voiceOn), 0);
  s.journal.clear();
  s.paused = false;
}

}  // namespace platform
