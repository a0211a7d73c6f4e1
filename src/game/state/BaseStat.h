#pragma once
// One persisted value of the player: its kind, bounds, a dirty flag and Changed. Changed and the
// dirty mark follow only a real change of the stored value.
//
// Typed access goes through Get<T> and Set<T>; T must be the kind's value type (int32_t for
// IntStat, float for FloatStat, bool for BoolStat, std::string for StringStat, and for a
// ListStat<U> Get takes ObservableList<U> and returns the live list while Set takes the list's
// JSON text). Any other T fails with std::bad_cast, a programming error.

#include <cstdint>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <type_traits>

#include "platform/core/Event.h"
#include "platform/prefs/PrefsStore.h"

namespace Plugins::TolvStats::Models {

template <class T>
struct StatKindOf;  // the stat class that holds values of type T

class BaseStat {
 public:
  platform::Event<> Changed;

  BaseStat() = default;
  BaseStat(const BaseStat&) = delete;
  BaseStat& operator=(const BaseStat&) = delete;
  virtual ~BaseStat() = default;

  bool IsDirty() const { return isDirty_; }
  // true stores the flag and then raises Changed; false raises nothing.
  void SetIsDirty(bool dirty);

  template <class T>
  decltype(auto) Get();
  // true when the stored value changed.
  template <class T>
  bool Set(T value);

  virtual std::type_index GetStatType() const = 0;
  // Throws std::bad_cast unless type is GetStatType().
  void ValidateType(std::type_index type) const;

  // Takes the value stored under key. false, leaving the stat as it was, when the entry is of
  // another kind or unreadable. Loading raises nothing and leaves the stat clean.
  virtual bool Load(const platform::PrefsStore& store, const std::string& key) = 0;
  virtual void Write(platform::PrefsStore& store, const std::string& key) const = 0;

 private:
  bool isDirty_ = false;
};

class IntStat : public BaseStat {
 public:
  int32_t Min;
  int32_t Max;
  int32_t Current;

  IntStat(int32_t min, int32_t max) : Min(min), Max(max), Current(min) {}
  // current is taken as given, not clamped.
  IntStat(int32_t min, int32_t max, int32_t current) : Min(min), Max(max), Current(current) {}

  int32_t Value() const { return Current; }
  // Clamped to [Min, Max]; equal to Current changes nothing.
  bool SetValue(int32_t value);

  std::type_index GetStatType() const override { return typeid(int32_t); }
  bool Load(const platform::PrefsStore& store, const std::string& key) override;
  void Write(platform::PrefsStore& store, const std::string& key) const override;
};

class FloatStat : public BaseStat {
 public:
  float Min;
  float Max;
  float Current;

  FloatStat(float min, float max) : Min(min), Max(max), Current(min) {}
  FloatStat(float min, float max, float current) : Min(min), Max(max), Current(current) {}

  float Value() const { return Current; }
  // Clamped to [Min, Max] (NaN, which no bound admits, becomes Min); a value that differs from
  // Current by less than the smallest positive float counts as equal.
  bool SetValue(float value);

  std::type_index GetStatType() const override { return typeid(float); }
  bool Load(const platform::PrefsStore& store, const std::string& key) override;
  void Write(platform::PrefsStore& store, const std::string& key) const override;
};

// Kept in the store as an int entry, 1 or 0.
class BoolStat : public BaseStat {
 public:
  bool Current;

  explicit BoolStat(bool current) : Current(current) {}

  bool Value() const { return Current; }
  bool SetValue(bool value);

  std::type_index GetStatType() const override { return typeid(bool); }
  bool Load(const platform::PrefsStore& store, const std::string& key) override;
  void Write(platform::PrefsStore& store, const std::string& key) const override;
};

class StringStat : public BaseStat {
 public:
  std::string Current;

  explicit StringStat(std::string current) : Current(std::move(current)) {}

  std::string Value() const { return Current; }
  // Every text-backed kind takes its stored text through here.
  virtual bool SetValue(std::string value);
  // Rebuilds a text-backed stat from its stored text; false, changing nothing, when the text
  // cannot be read. A plain text stat has nothing to rebuild.
  virtual bool Reconstruct(const std::string& text) {
    (void)text;
    return true;
  }

  std::type_index GetStatType() const override { return typeid(std::string); }
  bool Load(const platform::PrefsStore& store, const std::string& key) override;
  void Write(platform::PrefsStore& store, const std::string& key) const override;
};

template <>
struct StatKindOf<int32_t> {
  using Type = IntStat;
};
template <>
struct StatKindOf<float> {
  using Type = FloatStat;
};
template <>
struct StatKindOf<bool> {
  using Type = BoolStat;
};
template <>
struct StatKindOf<std::string> {
  using Type = StringStat;
};

template <class T>
decltype(auto) BaseStat::Get() {
  ValidateType(typeid(T));
  return dynamic_cast<typename StatKindOf<T>::Type&>(*this).Value();
}

template <class T>
bool BaseStat::Set(T value) {
  if constexpr (std::is_same_v<T, std::string>) {
    // Plain text and text-backed (list) stats alike take text.
    return dynamic_cast<StringStat&>(*this).SetValue(std::move(value));
  } else {
    ValidateType(typeid(T));
    return dynamic_cast<typename StatKindOf<T>::Type&>(*this).SetValue(value);
  }
}

}  // namespace Plugins::TolvStats::Models
