#pragma once
// The key table of the stat store: key text to stat, enumerated in the order the keys were
// added (the order of loading, first-run writing and saving). Copies share the stat objects.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/BaseStat.h"

namespace Plugins::TolvStats {

class StatTable {
 public:
  struct Entry {
    std::string key;
    std::shared_ptr<Models::BaseStat> stat;
  };

  // A key added twice is a programming error (std::invalid_argument).
  void Add(std::string key, std::shared_ptr<Models::BaseStat> stat);

  // The stat of a key, or nullptr.
  Models::BaseStat* Find(std::string_view key) const;
  // The stat of a key; a key the table lacks throws std::out_of_range.
  Models::BaseStat& operator[](std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::map<std::string, size_t, std::less<>> index_;
};

}  // namespace Plugins::TolvStats
