/*
 * Implements changing, loading and saving for the four basic stat kinds. SetValue compares first
 * and goes through SetIsDirty only for a real change, which is what raises Changed. Load checks
 * the kind of the stored entry and then assigns Current directly, so it bypasses both the clamping
 * and the notification.
 */
#include "game/state/BaseStat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Plugins::TolvStats::Models {

void BaseStat::SetIsDirty(bool dirty) {
  isDirty_ = dirty;
  // Raised on each call with true, even if the flag was already set.
  if (dirty) Changed.Raise();
}

void BaseStat::ValidateType(std::type_index type) const {
  if (type != GetStatType()) throw std::bad_cast();
}

bool IntStat::SetValue(int32_t value) {
  // With bounds 0 to 10, 15 becomes 10; if Current is already 10, that is no change.
  int32_t clamped = std::max(Min, std::min(value, Max));
  if (clamped == Current) return false;
  Current = clamped;
  SetIsDirty(true);
  return true;
}

bool IntStat::Load(const platform::PrefsStore& store, const std::string& key) {
  if (store.KindOf(key) != platform::PrefKind::Int) return false;
  Current = store.GetInt(key, Current);
  return true;
}

void IntStat::Write(platform::PrefsStore& store, const std::string& key) const { store.SetInt(key, Current); }

bool FloatStat::SetValue(float value) {
  float clamped = std::isnan(value) ? Min : std::max(Min, std::min(value, Max));
  // The equality test also covers equal infinities, whose difference is NaN and would fail the
  // second test.
  if (clamped == Current || std::fabs(clamped - Current) < std::numeric_limits<float>::denorm_min()) return false;
  Current = clamped;
  SetIsDirty(true);
  return true;
}

bool FloatStat::Load(const platform::PrefsStore& store, const std::string& key) {
  if (store.KindOf(key) != platform::PrefKind::Float) return false;
  Current = store.GetFloat(key, Current);
  return true;
}

void FloatStat::Write(platform::PrefsStore& store, const std::string& key) const { store.SetFloat(key, Current); }

bool BoolStat::SetValue(bool value) {
  if (value == Current) return false;
  Current = value;
  SetIsDirty(true);
  return true;
}

bool BoolStat::Load(const platform::PrefsStore& store, const std::string& key) {
  if (store.KindOf(key) != platform::PrefKind::Int) return false;
  // Any nonzero stored integer loads as true.
  Current = store.GetInt(key, Current ? 1 : 0) != 0;
  return true;
}

void BoolStat::Write(platform::PrefsStore& store, const std::string& key) const {
  store.SetInt(key, Current ? 1 : 0);
}

bool StringStat::SetValue(std::string value) {
  if (value == Current) return false;
  Current = std::move(value);
  SetIsDirty(true);
  return true;
}

bool StringStat::Load(const platform::PrefsStore& store, const std::string& key) {
  if (store.KindOf(key) != platform::PrefKind::String) return false;
  std::string text = store.GetString(key);
  // Runs before Current is replaced, so a text refused by an override leaves the old one in place.
  if (!Reconstruct(text)) return false;
  Current = std::move(text);
  return true;
}

void StringStat::Write(platform::PrefsStore& store, const std::string& key) const {
  store.SetString(key, Current);
}

}  // namespace Plugins::TolvStats::Models
