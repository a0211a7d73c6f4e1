#pragma once
// The game's clocks. The loop advances them once per frame: in the window from the real
// monotonic clock, headless from a virtual clock by a chosen step, so tests are exact.
//
// - game time: scaled by the time scale (which may be 0), frame delta capped by maximumDeltaTime;
// - real time: unscaled, since start;
// - fixed step: fixedDeltaTime (default 0.02 s); inside FixedUpdate deltaTime reads it;
// - the calendar (UTC/local now, Clock below) advances with real time.

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

class Time {
 public:
  static double time() { return time_; }
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static double unscaledTime() { return unscaledTime_; }
  static float unscaledDeltaTime() { return inFixedStep_ ? fixedDeltaTime_ : unscaledDeltaTime_; }
  // The uncapped real duration of the current frame; never 0 in headless steps.
  static float frameDuration() { return frameDuration_; }
  static double realtimeSinceStartup() { return unscaledTime_; }
  static double fixedTime() { return fixedTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0 ? dt : fixedDeltaTime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  static float maximumDeltaTime() { return maximumDeltaTime_; }
  static void SetMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }
  static int64_t frameCount() { return frameCount_; }
  static bool inFixedTimeStep() { return inFixedStep_; }
  // Monotonic milliseconds since start (real time), the base of stopwatches.
  static int64_t MonotonicMs() { return static_cast<int64_t>(unscaledTime_ * 1000.0 + 0.5); }

  // Loop-only: start a frame whose real duration was `realDt` seconds. A frozen frame advances
  // real time only, as at time scale 0.
  static void BeginFrame(double realDt, bool frozen = false);
  static void SetInFixedStep(bool inside) { inFixedStep_ = inside; }
  static void AdvanceFixedTime() { fixedTime_ += fixedDeltaTime_; }
  // Process-wide reset for tests.
  static void Reset();

 private:
  static inline double time_ = 0;
  static inline float deltaTime_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float frameDuration_ = 0;
  static inline double fixedTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float timeScale_ = 1;
  static inline float maximumDeltaTime_ = 0.3333333f;
  static inline int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

// The calendar: UTC and local "now". It starts at the program's real start time (a test can set
// it) and advances with the loop's real time, so every date-based rule is exact in tests.
class Clock {
 public:
  // Milliseconds since the Unix epoch, UTC.
  static int64_t UtcNowMs();
  static int64_t UnixSeconds() { return UtcNowMs() / 1000; }
  // Local time offset from UTC in seconds at the current moment (from the TZ of the machine).
  static int64_t LocalOffsetSeconds();
  static int64_t LocalNowMs() { return UtcNowMs() + LocalOffsetSeconds() * 1000; }
  // Sets the calendar to `utcMs` at the current real time (tests).
  static void Set(int64_t utcMs);
  static void Reset();

  // ISO-8601 UTC with seconds: "2026-12-26T11:41:28Z".
  static std::string FormatIsoUtc(int64_t unixSeconds);
  // Parses what FormatIsoUtc writes (a trailing "Z" or "+00:00"; fractional seconds dropped).
  static bool ParseIsoUtc(const std::string& text, int64_t& unixSeconds);
  // Civil date of a Unix time (UTC).
  struct Civil {
    int year, month, day, hour, minute, second;
  };
  static Civil ToCivil(int64_t unixSeconds);
  static int64_t FromCivil(const Civil& c);

 private:
  static inline bool set_ = false;
  static inline int64_t baseUtcMs_ = 0;
  static inline double baseRealTime_ = 0;
};

// A monotonic stopwatch in milliseconds on the loop's real clock.
class Stopwatch {
 public:
  void Start();
  void Stop();
  void Reset();
  void Restart() {
    Reset();
    Start();
  }
  bool IsRunning() const { return running_; }
  int64_t ElapsedMilliseconds() const;

 private:
  bool running_ = false;
  int64_t startedAt_ = 0;
  int64_t accumulated_ = 0;
};

}  // namespace platform
