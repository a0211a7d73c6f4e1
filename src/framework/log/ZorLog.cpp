/*
 * Filters log calls by level, builds one text line and hands it to the platform log. The four
 * level methods test the threshold and then call ShowLog, which tests only the debug switch.
 * Calling ShowLog directly therefore skips the threshold.
 */
#include "framework/log/ZorLog.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace ZorbitLog {

namespace {
// Tests that turn the debug switch on get it off again with the world reset.
const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] { ZorLog::IsDebugModeOn = false; });
  return true;
}();
}  // namespace

ZorLog::ZorLog(std::string componentName, DebugLevels threshold)
    : DebugLevel(threshold), componentName_(std::move(componentName)) {}

// The trailing space belongs to the tag, so an unnamed logger's lines do not start with a blank.
std::string ZorLog::ComponentName() const {
  if (componentName_.empty()) return "";
  return "[" + componentName_ + "] ";
}

void ZorLog::Debug(const std::string& log, const std::string& prefix) const {
  if (Passes(DebugLevels::Debug)) ShowLog(log, DebugLevels::Debug, prefix);
}
void ZorLog::Info(const std::string& log, const std::string& prefix) const {
  if (Passes(DebugLevels::Info)) ShowLog(log, DebugLevels::Info, prefix);
}
void ZorLog::Warning(const std::string& log, const std::string& prefix) const {
  if (Passes(DebugLevels::Warning)) ShowLog(log, DebugLevels::Warning, prefix);
}
void ZorLog::Error(const std::string& log, const std::string& prefix) const {
  if (Passes(DebugLevels::Error)) ShowLog(log, DebugLevels::Error, prefix);
}

void ZorLog::ShowLog(const std::string& log, DebugLevels level, const std::string& prefix) const {
  // For component "Nav", prefix "P" and log "x" the text is "[Nav] [P]: x"; without a prefix it is
  // "[Nav] : x".
  std::string p = prefix.empty() ? "" : "[" + prefix + "]";
  std::string text = ComponentName() + p + ": " + log;
  if (!IsDebugModeOn) return;
  switch (level) {
    // Debug lines go out as platform warnings, and the "[DEBUG]" mark tells them from real ones.
    case DebugLevels::Debug: platform::Log::Warning("[DEBUG] " + text); break;
    case DebugLevels::Info: platform::Log::Info(text); break;
    case DebugLevels::Warning: platform::Log::Warning(text); break;
    case DebugLevels::Exception: platform::Log::Exception(std::runtime_error(text)); break;
    case DebugLevels::Error:
    case DebugLevels::Special: platform::Log::Error(text); break;
    // None, or a number outside the enum, writes nothing.
    default: break;
  }
}

}  // namespace ZorbitLog
