/*
 * Collects frame rates in a coroutine and reports their average without outliers. TakeSample
 * starts the routine, which shares snapshots_ with the sampler and stops without calling back once
 * the sampler is gone.
 */
#include "gm/live_tune/ZorGmFpsSampler.h"

#include "framework/timers/CoroutineController.h"
#include "platform/core/NumberText.h"
#include "platform/core/Time.h"
#include "platform/routines/Scheduler.h"

namespace ZorbitGM {

void ZorGmFpsSampler::TakeSample(int32_t sampleCount, float sampleRate, std::function<void(float)> onComplete) {
  snapshots_.clear();
  platform::Scheduler::Start(SampleRoutine(life_.watch(), sampleCount, sampleRate, std::move(onComplete)),
                             ZorbitCoroutine::CoroutineWorker::Instance());
}

float ZorGmFpsSampler::FilteredAverage(const std::vector<float>& samples) {
  const auto self = [](float v) { return static_cast<double>(v); };
  // For 60, 60, 60, 60 and 10 the mean is 50 and the deviation 20, so 10 is dropped and the result
  // is 60.
  std::vector<float> kept = SkipOutliers(samples, 1.0, self);
  if (kept.empty()) kept = samples;  // rounding can leave none when all are nearly equal
  if (kept.empty()) return 0;
  double sum = 0;
  for (float v : kept) sum += v;
  return static_cast<float>(sum / static_cast<double>(kept.size()));
}

platform::Routine ZorGmFpsSampler::SampleRoutine(LifeToken::Watch life, int32_t sampleCount, float sampleRate,
                                                 std::function<void(float)> onComplete) {
  const double wait = sampleRate > 0 ? 1.0 / sampleRate : 0.0;
  while (true) {
    if (!LifeToken::Alive(life)) co_return;
    // The cast keeps the comparison signed, so a count of zero or less ends at once.
    if (static_cast<int64_t>(snapshots_.size()) >= sampleCount) break;
    co_yield platform::WaitForSecondsRealtime(wait);
    // The sampler may have been destroyed during the wait, so this test must come before any
    // member is used.
    if (!LifeToken::Alive(life)) co_return;
    const float frame = platform::Time::frameDuration();
    // A frame time of 0.02 gives 50; a zero one is skipped and costs another wait.
    if (frame > 0) snapshots_.push_back(1.0f / frame);
  }
  const float average = FilteredAverage(snapshots_);
  log_.Debug("Average FPS: " + platform::NumberText::Shortest(average));
  if (onComplete) onComplete(average);
}

}  // namespace ZorbitGM
