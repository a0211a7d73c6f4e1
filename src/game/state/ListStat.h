#pragma once
// A list stat: the list lives in an ObservableList<T> that callers change in place, and the
// stat keeps its JSON text in Current, stored as a text entry: an object whose one field
// "_list" holds the items in order (integers for integer and enumeration items, strings for
// text items), e.g. {"_list":[0]}. Every mutation of the list marks the stat dirty.

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/state/BaseStat.h"
#include "game/state/ObservableList.h"

namespace Plugins::TolvStats::Models {

using Plugins::Utility::ObservableList;

namespace list_text {
// The items array of a list text: empty text is an empty list, a text without "_list" (a bare
// array) is wrapped as the object's field. Nothing when the text is not such JSON.
std::optional<nlohmann::json> ParseItems(const std::string& text);
// The list text of an items array.
std::string Write(const nlohmann::json& items);
std::optional<int32_t> IntItem(const nlohmann::json& item);
// The warning for a list text given to Set that is no list of the stat's items.
void WarnUnreadable(const std::string& text);
}  // namespace list_text

template <class T>
class ListStat : public StringStat {
  static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, std::string> ||
                    (std::is_enum_v<T> && sizeof(T) == sizeof(int32_t)),
                "list items are 32-bit integers, 32-bit enumerations or text");

 public:
  // The default text may be empty, a bare JSON array or a list text; it is normalised at once.
  // An unreadable default is a programming error (std::invalid_argument).
  explicit ListStat(const std::string& defaultText) : StringStat(std::string()) {
    std::optional<std::vector<T>> items = Parse(defaultText);
    if (!items) throw std::invalid_argument("unreadable list default: " + defaultText);
    list_.Replace(std::move(*items));
    Current = TextOf(list_.Items());
    token_ = list_.Changed.Subscribe([this] { ObservableListOnChanged(); });
  }
  ~ListStat() override { list_.Changed.Unsubscribe(token_); }

  ObservableList<T>& Value() { return list_; }

  // Takes a whole new list text: equal to Current changes nothing; unreadable text changes
  // nothing either. Otherwise the same list object is refilled from it and the stat becomes
  // dirty, raising the stat's Changed once.
  bool SetValue(std::string text) override {
    if (text == Current) return false;
    std::optional<std::vector<T>> items = Parse(text);
    if (!items) {
      list_text::WarnUnreadable(text);
      return false;
    }
    list_.Replace(std::move(*items));
    Current = TextOf(list_.Items());
    SetIsDirty(true);
    return true;
  }

  // Loads a stored text: the same list object takes the parsed items, so whoever holds or
  // listens to it keeps doing so; nothing is raised.
  bool Reconstruct(const std::string& text) override {
    std::optional<std::vector<T>> items = Parse(text);
    if (!items) return false;
    list_.Replace(std::move(*items));
    Current = text;
    return true;
  }

  std::type_index GetStatType() const override { return typeid(ObservableList<T>); }

 private:
  void ObservableListOnChanged() {
    Current = TextOf(list_.Items());
    SetIsDirty(true);
  }

  static std::optional<std::vector<T>> Parse(const std::string& text) {
    std::optional<nlohmann::json> array = list_text::ParseItems(text);
    if (!array) return std::nullopt;
    std::vector<T> items;
    items.reserve(array->size());
    for (const nlohmann::json& item : *array) {
      if constexpr (std::is_same_v<T, std::string>) {
        if (!item.is_string()) return std::nullopt;
        items.push_back(item.get<std::string>());
      } else {
        std::optional<int32_t> value = list_text::IntItem(item);
        if (!value) return std::nullopt;
        items.push_back(static_cast<T>(*value));
      }
    }
    return items;
  }

  static std::string TextOf(const std::vector<T>& items) {
    nlohmann::json array = nlohmann::json::array();
    for (const T& item : items) {
      if constexpr (std::is_enum_v<T>)
        array.push_back(static_cast<int32_t>(item));
      else
        array.push_back(item);
    }
    return list_text::Write(array);
  }

  ObservableList<T> list_;
  platform::EventToken token_;
};

template <class T>
struct StatKindOf<ObservableList<T>> {
  using Type = ListStat<T>;
};

}  // namespace Plugins::TolvStats::Models
