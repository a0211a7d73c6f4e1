#pragma once
// The key-value preferences store: int, float and string entries under text keys. Writes change
// the store's memory at once and are read back from it; Save makes every write so far durable
// in one step (all or nothing). Keys and values are outside input: any bytes are allowed.
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The kind of entry stored under a key; None when there is no entry.
enum class PrefKind { None, Int, Float, String };

// "none", "int", "float", "string".
const char* ToString(PrefKind kind);

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  // An entry of another kind, or none, reads as the default.
  virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

  // Each replaces whatever entry the key had, of any kind.
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual PrefKind KindOf(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Makes every write so far durable. false when that failed (logged): the writes stay
  // pending, readable as before, and the next Save tries again.
  virtual bool Save() = 0;
};

}  // namespace platform
