/*
 * Routes log lines to one process-wide sink, or to stderr when none is set. The channel helpers
 * all funnel into Write, which looks up the sink under a global mutex. LogCapture swaps itself in
 * as the sink, stores lines under its own mutex and puts the earlier sink back when destroyed, so
 * nested captures must end in reverse order.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform {
namespace {

std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

// A function-local static is built on first call, so logging works even from another file's static
// initialisers. Access it only with SinkMutex held.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

void WriteStderr(LogChannel channel, std::string_view text) {
  const char* prefix = "";
  switch (channel) {
    case LogChannel::Info: prefix = ""; break;
    case LogChannel::Warning: prefix = "warning: "; break;
    case LogChannel::Error: prefix = "error: "; break;
    case LogChannel::Exception: prefix = "exception: "; break;
  }
  // The length is passed explicitly because a string_view need not end in a null character.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace

const char* ToString(LogChannel channel) {
  switch (channel) {
    case LogChannel::Info: return "info";
    case LogChannel::Warning: return "warning";
    case LogChannel::Error: return "error";
    case LogChannel::Exception: return "exception";
  }
  return "?";
}

void Log::Write(LogChannel channel, std::string_view text) {
  // The sink is copied under the lock but called after its release, so a sink may itself log or
  // call SetSink without deadlocking.
  Sink sink;
  {
    std::lock_guard lock(SinkMutex());
    sink = CurrentSink();
  }
  if (sink)
    sink(channel, text);
  else
    WriteStderr(channel, text);
}

void Log::Info(std::string_view text) { Write(LogChannel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogChannel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogChannel::Error, text); }
void Log::Exception(const std::exception& e) { Write(LogChannel::Exception, e.what()); }
void Log::Exception(std::string_view what) { Write(LogChannel::Exception, what); }

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogChannel channel, std::string_view text) {
    {
      std::lock_guard lock(mutex_);
      lines_.push_back(LogLine{channel, std::string(text)});
    }
    // Echoing happens after mutex_ is released, so the earlier sink may query this capture.
    if (echo_) {
      if (previous_)
        previous_(channel, text);
      else
        WriteStderr(channel, text);
    }
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::Texts(LogChannel channel) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.channel == channel) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(LogChannel channel) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.channel == channel) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace platform
