#pragma once
// Live tuning of the quality setting and frame rate from measured frame rates.

namespace ZorbitGM {

class ZorGmLiveTune {
 public:
  static ZorGmLiveTune& Instance();

  // Samples the frame rate for `durationSeconds`; with applyOnCompleted the result is evaluated
  // once the snapshot has completed.
  // Least form: takes no samples and changes nothing; the live tuner builds sampling and evaluation.
  void TakeSnapshot(float durationSeconds, bool applyOnCompleted);
  int SnapshotsRequested() const { return snapshots_; }

 private:
  int snapshots_ = 0;
};

}  // namespace ZorbitGM
