#pragma once
// The player's progress steps reported to the GM server: one open step per level ("L" + the
// level in at least three digits), paused and resumed with the application.

#include <cstdint>
#include <map>
#include <string>

namespace ZorbitGM {

class ZorGmPlayerProgress {
 public:
  static ZorGmPlayerProgress& Instance();

  // The current level's step (the stored "gmProgressLevel", 1 when none).
  void StartProgress();
  void PauseProgress();
  void ResumeProgress();
  // Closes the current level's step: 0 failed, 1 succeeded, 2 failed but the level counts up.
  void StopProgress(int32_t status);
  void SaveNonFinalizedProgress();

  // Open steps: step name -> paused.
  const std::map<std::string, bool>& OpenSteps() const { return open_; }
  static std::string StepName(int32_t level);
  static void Reset();

 private:
  // Least form: keeps the open steps in memory; the progress reporter builds timing, storage and posting.
  std::map<std::string, bool> open_;
};

}  // namespace ZorbitGM
