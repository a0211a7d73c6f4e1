#pragma once
// The component-tagged logger of the maker's library: one logger per component, with a component
// name and a threshold level; writes only while the process-wide debug switch is on.

#include <cstdint>
#include <string>

namespace ZorbitLog {

enum class DebugLevels : int32_t {
  None = 0,
  Debug = 5,
  Info = 10,
  Warning = 20,
  Exception = 30,
  Error = 40,
  Special = 50,
};

class ZorLog {
 public:
  // Process-wide switch; while false no line is written at all. Nothing in the game turns it on.
  static inline bool IsDebugModeOn = false;

  // Threshold: a call writes only when its own level is at or above this value.
  DebugLevels DebugLevel = DebugLevels::Debug;

  ZorLog(std::string componentName, DebugLevels threshold);

  // "" for an empty name, else "[" + name + "] ".
  std::string ComponentName() const;
  void SetComponentName(std::string name) { componentName_ = std::move(name); }

  void Debug(const std::string& log, const std::string& prefix = "") const;
  void Info(const std::string& log, const std::string& prefix = "") const;
  void Warning(const std::string& log, const std::string& prefix = "") const;
  void Error(const std::string& log, const std::string& prefix = "") const;

  // The common writer; also handles Exception and Special.
  void ShowLog(const std::string& log, DebugLevels level, const std::string& prefix) const;

 private:
  bool Passes(DebugLevels level) const { return static_cast<int32_t>(DebugLevel) <= static_cast<int32_t>(level); }
  std::string componentName_;
};

}  // namespace ZorbitLog
