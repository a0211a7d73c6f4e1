#pragma once
// The sound output. Open() starts SDL2_mixer on the system's audio device; without a device (and
// always headless) the output is silent: it plays nothing but keeps the same voices, ending each
// one when its clip's length has passed on the loop's real clock, so "is playing" reads the
// same. Both keep a journal of what was asked to play, for tests.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

struct AudioJournalEntry {
  std::string action;  // "Play", "Stop"
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  double time = 0;  // real time of the loop
};

class AudioDevice {
 public:
  // Opens the system's audio device through SDL2_mixer; false (staying silent, with a log line)
  // when there is none.
  static bool Open();
  static void Close();
  static bool isSilent();

  // Starts a clip; returns a voice id (0 when nothing could play).
  static uint64_t Play(const AudioClip& clip, float volume, float pitch, bool loop);
  static void Stop(uint64_t voice);
  static bool IsPlaying(uint64_t voice);
  static void SetVolume(uint64_t voice, float volume);
  // Pauses or resumes every voice (the application's pause).
  static void SetPaused(bool paused);

  static const std::vector<AudioJournalEntry>& journal();
  static void ClearJournal();
  // Stops every voice and clears the journal (test reset).
  static void Reset();
};

}  // namespace platform
