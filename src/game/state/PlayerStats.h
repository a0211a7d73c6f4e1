#pragma once
// The typed stat store over the preferences store. Initialize takes the key table, loads every
// key the preferences store holds and writes the default of every key it lacks; afterwards
// stats are read and written in memory, and SaveDirtyStats writes the changed ones back and
// commits the preferences store. It runs every 15 s of real time (autosave), on pause and quit,
// after each stored level-string build and after each upgrade. Main thread only.

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "game/state/BaseStat.h"
#include "game/state/StatTable.h"

namespace Plugins::TolvStats {

// A bound asked of a stat kind that has none, or in a type that is not a number.
class CustomStatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PlayerStats {
 public:
  static constexpr float AutosaveIntervalSeconds = 15.0f;

  // Starts the autosave: calls save at once and then every intervalSeconds of real (unscaled)
  // time for as long as the application runs. By default a routine of CoroutineController
  // (first step one frame after the start); an empty starter restores that default.
  using AutosaveStarter = std::function<void(float intervalSeconds, std::function<void()> save)>;
  static void SetAutosaveStarter(AutosaveStarter starter);

  static void Initialize(const StatTable& table);

  // A key the table lacks, or a T the stat's kind does not take: the error line
  // key + " does NOT exist in DefaultPlayerStats." and the failure goes on to the caller
  // (std::out_of_range or std::bad_cast); nothing is changed.
  template <class T>
  static decltype(auto) Get(std::string_view key);
  template <class T>
  static void Set(std::string_view key, T value);

  // The bound of an integer or float stat, converted to T (saturating). Any other kind, or a T
  // that is not a number, throws CustomStatException.
  template <class T>
  static T GetMin(std::string_view key) {
    return Bound<T>(key, false);
  }
  template <class T>
  static T GetMax(std::string_view key) {
    return Bound<T>(key, true);
  }

  static bool HasStat(std::string_view key);
  static void SaveDirtyStats();
  // For a run whose stored data was deleted and that is about to quit: every unsaved change is
  // forgotten, and until the next Initialize the saves write no stat back (the quit's level
  // strings included), so the next start begins from the defaults.
  static void DropUnsavedChanges();
  static void OnAppQuit();
  static void OnPauseStateChanged(bool paused);

  // The table given to Initialize (empty before).
  static const StatTable& Table();
  // Forgets the table and restores the default autosave starter (process-wide reset for tests).
  static void Reset();

 private:
  static Models::BaseStat& StatOf(std::string_view key);
  static void LogMissing(std::string_view key);
  static bool BoundOf(std::string_view key, bool max, double* bound);
  [[noreturn]] static void ThrowNotNumerical(const char* typeName);

  template <class T>
  static T Bound(std::string_view key, bool max);
};

template <class T>
decltype(auto) PlayerStats::Get(std::string_view key) {
  Models::BaseStat& stat = StatOf(key);
  try {
    return stat.Get<T>();
  } catch (const std::bad_cast&) {
    LogMissing(key);
    throw;
  }
}

template <class T>
void PlayerStats::Set(std::string_view key, T value) {
  Models::BaseStat& stat = StatOf(key);
  try {
    stat.Set<T>(std::move(value));
  } catch (const std::bad_cast&) {
    LogMissing(key);
    throw;
  }
}

namespace detail {
template <class T>
const char* StatTypeName() {
  if constexpr (std::is_same_v<T, int32_t>) return "int32_t";
  else if constexpr (std::is_same_v<T, int64_t>) return "int64_t";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, double>) return "double";
  else if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, std::string>) return "std::string";
  else return typeid(T).name();
}
}  // namespace detail

template <class T>
T PlayerStats::Bound(std::string_view key, bool max) {
  if constexpr (!std::is_arithmetic_v<T> || std::is_same_v<T, bool>) {
    (void)key;
    (void)max;
    ThrowNotNumerical(detail::StatTypeName<T>());
  } else {
    double bound = 0;
    if (!BoundOf(key, max, &bound)) ThrowNotNumerical(detail::StatTypeName<T>());
    if constexpr (std::is_integral_v<T>) {
      if (!(bound > static_cast<double>(std::numeric_limits<T>::min()))) return std::numeric_limits<T>::min();
      if (!(bound < static_cast<double>(std::numeric_limits<T>::max()))) return std::numeric_limits<T>::max();
    }
    return static_cast<T>(bound);
  }
}

}  // namespace Plugins::TolvStats
