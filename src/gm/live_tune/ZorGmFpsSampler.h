#pragma once
// Measures the average frame rate over a number of samples taken at a fixed rate of real time,
// with outliers (more than one standard deviation from the mean) left out.

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/log/ZorLog.h"
#include "gm/client/LifeToken.h"
#include "platform/routines/Routine.h"

namespace ZorbitGM {

class ZorGmFpsSampler {
 public:
  // Clears the samples and starts a sampling run: `sampleCount` samples, `sampleRate` per second
  // of real time; `onComplete` receives the filtered average. Runs that overlap share the one
  // list of samples, and each ends when the list holds its own count.
  void TakeSample(int32_t sampleCount, float sampleRate, std::function<void(float)> onComplete);

  // The values within k standard deviations of the mean, in their order.
  template <class T, class Selector>
  static std::vector<T> SkipOutliers(const std::vector<T>& values, double k, Selector selector) {
    if (values.empty()) return {};
    double sum = 0;
    for (const T& v : values) sum += selector(v);
    const double mean = sum / static_cast<double>(values.size());
    const double sigma = StandardDeviation(values, selector);
    std::vector<T> kept;
    for (const T& v : values)
      if (std::abs(selector(v) - mean) <= k * sigma) kept.push_back(v);
    return kept;
  }

  // The population standard deviation; 0 for no values.
  template <class T, class Selector>
  static double StandardDeviation(const std::vector<T>& values, Selector selector) {
    if (values.empty()) return 0;
    double sum = 0;
    for (const T& v : values) sum += selector(v);
    const double mean = sum / static_cast<double>(values.size());
    double squares = 0;
    for (const T& v : values) squares += (selector(v) - mean) * (selector(v) - mean);
    return std::sqrt(squares / static_cast<double>(values.size()));
  }

  // The mean of the samples left after SkipOutliers with k = 1.
  static float FilteredAverage(const std::vector<float>& samples);

  const std::vector<float>& Snapshots() const { return snapshots_; }

 private:
  platform::Routine SampleRoutine(LifeToken::Watch life, int32_t sampleCount, float sampleRate,
                                  std::function<void(float)> onComplete);

  std::vector<float> snapshots_;
  ZorbitLog::ZorLog log_{"ZorGmFpsSampler", ZorbitLog::DebugLevels::Info};
  LifeToken life_;
};

}  // namespace ZorbitGM
