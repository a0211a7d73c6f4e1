#pragma once
// The platform log: plain lines on four channels, written to stderr unless a sink is installed.
// Tests install a LogCapture to read what was written.

#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogChannel { Info, Warning, Error, Exception };

const char* ToString(LogChannel channel);

struct LogLine {
  LogChannel channel;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogChannel, std::string_view)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  // Logs an exception object on the exception channel; never rethrows.
  static void Exception(const std::exception& e);
  static void Exception(std::string_view what);
  static void Write(LogChannel channel, std::string_view text);

  // Replaces the sink; an empty sink restores stderr. Returns the previous one.
  static Sink SetSink(Sink sink);
};

// Collects every line written while it lives (from any thread) and restores the previous sink.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  std::vector<std::string> Texts(LogChannel channel) const;
  bool Contains(std::string_view fragment) const;
  size_t Count(LogChannel channel) const;
  void Clear();
  // Also pass lines on to the previous sink (stderr), for debugging a test.
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  Log::Sink previous_;
  bool echo_ = false;
};

}  // namespace platform
