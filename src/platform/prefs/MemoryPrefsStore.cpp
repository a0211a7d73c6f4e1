/*
 * Keeps typed preference entries in a sorted map and answers reads straight from it. The setters
 * go through Put, which changes the map first and then calls Written, so a derived store that
 * overrides the hook can already look up the new state. Load changes the map without calling a
 * hook.
 */
#include "platform/prefs/MemoryPrefsStore.h"

namespace platform {

const char* ToString(PrefKind kind) {
  switch (kind) {
    case PrefKind::None: return "none";
    case PrefKind::Int: return "int";
    case PrefKind::Float: return "float";
    case PrefKind::String: return "string";
  }
  return "none";
}

const MemoryPrefsStore::Value* MemoryPrefsStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

int32_t MemoryPrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const Value* v = Find(key);
  // get_if yields null when the entry holds another type, so a float stored under the key reads
  // here as defaultValue, with no conversion.
  const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : defaultValue;
}

float MemoryPrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

void MemoryPrefsStore::Put(std::string_view key, Value value) {
  // The map's std::less<> compares string_view directly, so a std::string key is built only for a
  // new entry.
  auto it = entries_.find(key);
  if (it == entries_.end())
    entries_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  Written(key);
}

void MemoryPrefsStore::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void MemoryPrefsStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

bool MemoryPrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

PrefKind MemoryPrefsStore::KindOf(std::string_view key) const {
  const Value* v = Find(key);
  if (!v) return PrefKind::None;
  // The index follows the order of types in Value: int32_t is 0, float 1, std::string 2.
  // Reordering the variant means changing these cases too.
  switch (v->index()) {
    case 0: return PrefKind::Int;
    case 1: return PrefKind::Float;
    default: return PrefKind::String;
  }
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  // Deleting an absent key changes nothing and is not reported as a write.
  if (it == entries_.end()) return;
  std::string owned(key);  // the view may point into the entry being erased
  entries_.erase(it);
  Written(owned);
}

void MemoryPrefsStore::DeleteAll() {
  entries_.clear();
  WrittenAll();
}

// A key loaded twice keeps the later value.
void MemoryPrefsStore::Load(std::string key, Value value) {
  entries_.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace platform
