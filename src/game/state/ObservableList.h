#pragma once
// A list that raises Changed after every mutation, so a stat built on it knows when to be saved.
// Reads never raise. Copying takes the items only, never the listeners.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"

namespace Plugins::TolvStats::Models {
template <class T>
class ListStat;
}

namespace Plugins::Utility {

template <class T>
class ObservableList {
 public:
  platform::Event<> Changed;

  ObservableList() = default;
  explicit ObservableList(std::vector<T> items) : _list(std::move(items)) {}
  ObservableList(const ObservableList& other) : _list(other._list) {}
  ObservableList& operator=(const ObservableList&) = delete;

  void Add(T item) {
    _list.push_back(std::move(item));
    Changed.Raise();
  }

  // Removes the first equal item; raises only when one was removed.
  bool Remove(const T& item) {
    auto it = std::find(_list.begin(), _list.end(), item);
    if (it == _list.end()) return false;
    _list.erase(it);
    Changed.Raise();
    return true;
  }

  void RemoveAt(int32_t index) {
    CheckIndex(index);
    _list.erase(_list.begin() + index);
    Changed.Raise();
  }

  // The indexer's setter.
  void Set(int32_t index, T item) {
    CheckIndex(index);
    _list[static_cast<size_t>(index)] = std::move(item);
    Changed.Raise();
  }

  // Removes every item, last to first; raises once, also when the list was already empty.
  void Clear() {
    while (!_list.empty()) _list.pop_back();
    Changed.Raise();
  }

  const T& operator[](int32_t index) const {
    CheckIndex(index);
    return _list[static_cast<size_t>(index)];
  }
  int32_t Count() const { return static_cast<int32_t>(_list.size()); }
  bool Contains(const T& item) const { return std::find(_list.begin(), _list.end(), item) != _list.end(); }
  void CopyTo(T* array, int32_t arrayIndex) const { std::copy(_list.begin(), _list.end(), array + arrayIndex); }
  bool IsReadOnly() const { return false; }
  auto begin() const { return _list.cbegin(); }
  auto end() const { return _list.cend(); }
  const std::vector<T>& Items() const { return _list; }

 private:
  friend class Plugins::TolvStats::Models::ListStat<T>;

  void CheckIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= _list.size())
      throw std::out_of_range("ObservableList index " + std::to_string(index) + " outside 0.." +
                              std::to_string(_list.size()));
  }
  // Takes new items as a load does: no Changed.
  void Replace(std::vector<T> items) { _list = std::move(items); }

  std::vector<T> _list;
};

}  // namespace Plugins::Utility
