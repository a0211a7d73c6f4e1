/*
 * Keeps the entries in a vector in insertion order, plus a map from key text to vector position,
 * so looking a key up leaves the enumeration order alone.
 */
#include "game/state/StatTable.h"

#include <stdexcept>

namespace Plugins::TolvStats {

void StatTable::Add(std::string key, std::shared_ptr<Models::BaseStat> stat) {
  if (!stat) throw std::invalid_argument("StatTable: no stat for key " + key);
  if (index_.count(key)) throw std::invalid_argument("StatTable: key added twice: " + key);
  // The position is the size before push_back, and the key is moved only after this copy.
  index_.emplace(key, entries_.size());
  entries_.push_back(Entry{std::move(key), std::move(stat)});
}

Models::BaseStat* StatTable::Find(std::string_view key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : entries_[it->second].stat.get();
}

Models::BaseStat& StatTable::operator[](std::string_view key) const {
  Models::BaseStat* stat = Find(key);
  if (!stat) throw std::out_of_range(std::string(key) + " is not in the stat table");
  return *stat;
}

}  // namespace Plugins::TolvStats
