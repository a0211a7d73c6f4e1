#pragma once
// Reads and writes of the per-level stored lists (index level id - 1). Saved lists can be shorter
// than the level count (an older save, a hand-edited file): a read past the end gives the
// element's empty value, a write first pads the list with empty values, with one warning.

#include <cstdint>
#include <string>

#include "game/state/ObservableList.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

namespace Game::Scripts::Controllers::LevelLists {

template <class T>
T ReadAt(const Plugins::Utility::ObservableList<T>& list, int32_t index) {
  if (index < 0 || index >= list.Count()) return T{};
  return list[index];
}

// `what` names the list in the warning.
template <class T>
void WriteAt(Plugins::Utility::ObservableList<T>& list, int32_t index, T value, const char* what) {
  if (index < 0) {
    platform::Log::Warning(std::string(what) + ": no entry for index " + platform::NumberText::Int(index) + "; not written");
    return;
  }
  if (index >= list.Count()) {
    platform::Log::Warning(std::string(what) + " has " + platform::NumberText::Int(list.Count()) +
                           " entries; padded to write index " + platform::NumberText::Int(index));
    while (list.Count() <= index) list.Add(T{});
  }
  list.Set(index, std::move(value));
}

}  // namespace Game::Scripts::Controllers::LevelLists
