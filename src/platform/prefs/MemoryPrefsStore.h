#pragma once
// The preferences store kept in memory only (tests, and the process-wide default until the app
// installs the file-backed store). Save has nothing to do.

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/prefs/PrefsStore.h"

namespace platform {

class MemoryPrefsStore : public PrefsStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  PrefKind KindOf(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override { return true; }

  const Entries& AllEntries() const { return entries_; }
  // The entry under a key, or nullptr.
  const Value* Find(std::string_view key) const;

 protected:
  // Puts an entry without reporting it as a write (used when loading saved entries).
  void Load(std::string key, Value value);
  // Told after every write of one key (set or delete) and after DeleteAll.
  virtual void Written(std::string_view key) { (void)key; }
  virtual void WrittenAll() {}

 private:
  void Put(std::string_view key, Value value);
  Entries entries_;
};

}  // namespace platform
