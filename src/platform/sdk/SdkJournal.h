#pragma once
// Shared parts of this platform's SDK stand-ins: the journal of calls and delivered callbacks
// that tests read (also appended as JSON lines to a file in the data folder), callbacks delayed
// in real time and delivered on the main thread, and the reading of a stand-in's settings.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::sdk {

struct SdkCall {
  std::string name;
  nlohmann::ordered_json arguments;  // an array
  double t = 0;                      // real seconds since start
};

class SdkJournal {
 public:
  // `fileName`: the JSON-lines file in platform::DataDir() ("attribution.jsonl", ...).
  explicit SdkJournal(std::string fileName);
  ~SdkJournal();

  void Record(const std::string& name, nlohmann::ordered_json arguments = nlohmann::ordered_json::array());
  const std::vector<SdkCall>& Entries() const { return entries_; }
  std::vector<std::string> Names() const;
  std::vector<SdkCall> Of(const std::string& name) const;
  // Forgets the entries and the file (re-opened, for appending, at the next entry).
  void Clear();

 private:
  std::string fileName_;
  std::vector<SdkCall> entries_;
  struct File;
  std::unique_ptr<File> file_;
};

// Actions run after a delay of real time on the main thread (a zero delay: through the
// main-thread queue, never inside the caller). Cancel drops every pending action.
class SdkTimers {
 public:
  SdkTimers();
  ~SdkTimers();
  void After(double seconds, std::function<void()> action);
  void Cancel();
  // Pending actions (the window's placeholders and tests read it).
  size_t Pending() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
  int hook_ = 0;
};

// The settings object `name` of the settings file, or an empty object (a warning when it is
// present but not an object).
nlohmann::json SettingsSection(const char* sdk);
// One value of a section: `fallback` when absent; a warning naming it and `fallback` when it
// has the wrong type.
bool SettingBool(const nlohmann::json& section, const char* sdk, const char* key, bool fallback);
double SettingSeconds(const nlohmann::json& section, const char* sdk, const char* key, double fallback);
std::string SettingText(const nlohmann::json& section, const char* sdk, const char* key, std::string fallback);

}  // namespace platform::sdk
