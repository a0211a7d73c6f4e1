/*
 * Keeps frame time, the calendar and stopwatches on one running total of real seconds. BeginFrame
 * adds each frame's duration to that total; Clock measures from a base pair of UTC and real time,
 * and Stopwatch subtracts readings of it. All of them therefore stand still between two BeginFrame
 * calls. Calendar dates are converted through a count of days from 1970-01-01.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace platform {

void Time::BeginFrame(double realDt, bool frozen) {
  if (realDt < 0) realDt = 0;
  ++frameCount_;
  frameDuration_ = static_cast<float>(realDt);
  unscaledTime_ += realDt;
  // The cap limits the deltas and game time, while real time has already taken the full step. With
  // the default cap and a time scale of 0.5, a 2 s frame adds 2 s of real time but about 0.167 s
  // of game time.
  double capped = std::min(realDt, static_cast<double>(maximumDeltaTime_));
  unscaledDeltaTime_ = static_cast<float>(capped);
  const double scale = frozen ? 0.0 : static_cast<double>(timeScale_);
  deltaTime_ = static_cast<float>(capped * scale);
  // Summed in double from the double step, so that n steps of 0.02 s make n * 0.02 s of game
  // time (a sum of the float delta drifts below it and timed waits end a frame late).
  time_ += capped * scale;
}

// Clock keeps its own base reading of real time, so Clock::Set or Clock::Reset belongs after this
// call, not before it.
void Time::Reset() {
  time_ = 0;
  deltaTime_ = 0;
  unscaledTime_ = 0;
  unscaledDeltaTime_ = 0;
  frameDuration_ = 0;
  fixedTime_ = 0;
  fixedDeltaTime_ = 0.02f;
  timeScale_ = 1;
  maximumDeltaTime_ = 0.3333333f;
  frameCount_ = 0;
  inFixedStep_ = false;
}

int64_t Clock::UtcNowMs() {
  // The system clock is read once, on first use. Later calls add elapsed loop time, so a change of
  // the system clock does not show until Reset.
  if (!set_) {
    set_ = true;
    baseUtcMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    baseRealTime_ = Time::realtimeSinceStartup();
  }
  return baseUtcMs_ + static_cast<int64_t>((Time::realtimeSinceStartup() - baseRealTime_) * 1000.0);
}

int64_t Clock::LocalOffsetSeconds() {
  // The offset is looked up for the calendar's own moment, so daylight saving follows a date given
  // to Set.
  std::time_t t = static_cast<std::time_t>(UtcNowMs() / 1000);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

void Clock::Set(int64_t utcMs) {
  set_ = true;
  baseUtcMs_ = utcMs;
  baseRealTime_ = Time::realtimeSinceStartup();
}

void Clock::Reset() { set_ = false; }

// Days from civil date (proleptic Gregorian), after H. Hinnant's public-domain algorithm.
static int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years hold 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
  // 1970-01-01, era 4 gives 584388 and doe is 135080, which sum to 719468, so the result is 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

Clock::Civil Clock::ToCivil(int64_t s) {
  // Rounds down for negative times too: -1 gives day -1 and 86399 seconds, thus 1969-12-31
  // 23:59:59.
  int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
  int64_t rem = s - days * 86400;
  int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  Civil c;
  c.year = static_cast<int>(y + (m <= 2));
  c.month = static_cast<int>(m);
  c.day = static_cast<int>(d);
  c.hour = static_cast<int>(rem / 3600);
  c.minute = static_cast<int>(rem % 3600 / 60);
  c.second = static_cast<int>(rem % 60);
  return c;
}

// Fields are not range-checked: a day or second past the end carries over, so 31 February 2023
// becomes 3 March.
int64_t Clock::FromCivil(const Civil& c) {
  return DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) * 86400 +
         c.hour * 3600 + c.minute * 60 + c.second;
}

std::string Clock::FormatIsoUtc(int64_t unixSeconds) {
  Civil c = ToCivil(unixSeconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour, c.minute,
                c.second);
  return buf;
}

bool Clock::ParseIsoUtc(const std::string& text, int64_t& unixSeconds) {
  Civil c{};
  auto digits = [&](size_t pos, size_t n, int& out) {
    if (pos + n > text.size()) return false;
    int v = 0;
    for (size_t i = 0; i < n; ++i) {
      char ch = text[pos + i];
      if (ch < '0' || ch > '9') return false;
      v = v * 10 + (ch - '0');
    }
    out = v;
    return true;
  };
  // The length test must come before text[4] and the later indexing; the first digits call checks
  // its own bounds.
  if (!digits(0, 4, c.year) || text.size() < 19 || text[4] != '-' || !digits(5, 2, c.month) || text[7] != '-' ||
      !digits(8, 2, c.day) || (text[10] != 'T' && text[10] != ' ') || !digits(11, 2, c.hour) || text[13] != ':' ||
      !digits(14, 2, c.minute) || text[16] != ':' || !digits(17, 2, c.second))
    return false;
  size_t pos = 19;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  }
  std::string rest = text.substr(pos);
  if (!(rest == "Z" || rest == "+00:00" || rest.empty())) return false;
  // Second 60 is let through for leap seconds and counts as the next minute's start. The output is
  // written only on success.
  if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31 || c.hour > 23 || c.minute > 59 || c.second > 60)
    return false;
  unixSeconds = FromCivil(c);
  return true;
}

void Stopwatch::Start() {
  if (running_) return;
  running_ = true;
  startedAt_ = Time::MonotonicMs();
}

void Stopwatch::Stop() {
  if (!running_) return;
  // Each run is added to the total, so repeated Start and Stop pairs sum up until Reset.
  accumulated_ += Time::MonotonicMs() - startedAt_;
  running_ = false;
}

void Stopwatch::Reset() {
  running_ = false;
  accumulated_ = 0;
}

int64_t Stopwatch::ElapsedMilliseconds() const {
  return accumulated_ + (running_ ? Time::MonotonicMs() - startedAt_ : 0);
}

}  // namespace platform
