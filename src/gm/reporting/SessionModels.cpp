/*
 * Turns the session records into JSON text and back. Both containers share one envelope, written
 * by WriteList and read by ReadList, and each supplies its own item conversion. Reading is all or
 * nothing: one malformed item rejects the whole text, and the nullopt travels up to the caller.
 * Missing fields fall back to their defaults instead.
 */
#include "gm/reporting/SessionModels.h"

namespace ZorbitGM::Models::UpdateSession {
namespace {

// A missing or non-string field reads as empty text, so it does not reject the record as a
// malformed number does.
std::string TextField(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

template <class Item, class ReadItem>
std::optional<std::vector<Item>> ReadList(std::string_view text, ReadItem read) {
  if (text.empty()) return std::vector<Item>{};
  // With exceptions off, a syntax error yields a discarded value, which is not an object and so
  // ends in nullopt.
  nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (!root.is_object()) return std::nullopt;
  std::vector<Item> items;
  auto list = root.find("impressionDataList");
  // This lets {} read as an empty list, matching what WriteList emits for one.
  if (list == root.end() || list->is_null()) return items;
  if (!list->is_array()) return std::nullopt;
  for (const auto& value : *list) {
    std::optional<Item> item = read(value);
    if (!item) return std::nullopt;
    items.push_back(std::move(*item));
  }
  return items;
}

std::string WriteList(const nlohmann::ordered_json& list) {
  if (list.empty()) return "{}";
  nlohmann::ordered_json root;
  root["impressionDataList"] = list;
  return root.dump();
}

}  // namespace

// ordered_json keeps insertion order, where plain json would sort the keys, so the order of these
// assignments is the output order.
nlohmann::ordered_json ImpressionData::ToJson() const {
  nlohmann::ordered_json value;
  value["g"] = AdGroupType;
  value["n"] = AdNetwork;
  value["f"] = AdUnitFormat;
  value["c"] = WatchCount;
  value["r"] = AdRevenue;
  return value;
}

std::optional<ImpressionData> ImpressionData::FromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  ImpressionData data;
  data.AdGroupType = TextField(value, "g");
  data.AdNetwork = TextField(value, "n");
  data.AdUnitFormat = TextField(value, "f");
  auto c = value.find("c");
  if (c != value.end()) {
    if (!c->is_number_integer()) return std::nullopt;
    // Read as int64 first, so that 3000000000 is seen as out of range and rejected, not narrowed
    // to a wrong int32.
    const int64_t count = c->get<int64_t>();
    if (count < INT32_MIN || count > INT32_MAX) return std::nullopt;
    data.WatchCount = static_cast<int32_t>(count);
  }
  auto r = value.find("r");
  if (r != value.end()) {
    if (!r->is_number()) return std::nullopt;
    data.AdRevenue = r->get<double>();
  }
  return data;
}

std::string ImpressionDataContainer::ToText() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& item : impressionDataList) list.push_back(item.ToJson());
  return WriteList(list);
}

std::optional<ImpressionDataContainer> ImpressionDataContainer::FromText(std::string_view text) {
  auto items = ReadList<ImpressionData>(text, [](const nlohmann::json& v) { return ImpressionData::FromJson(v); });
  if (!items) return std::nullopt;
  return ImpressionDataContainer{std::move(*items)};
}

std::string SentSessionDataContainer::ToText() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& entry : SentImpressionDataList) {
    nlohmann::ordered_json value;
    value["k"] = entry.Key;
    value["d"] = entry.Duration;
    // The aggregate is itself JSON text and is stored as a string, so its quotes are escaped in
    // the output.
    value["i"] = entry.ImpressionData;
    list.push_back(std::move(value));
  }
  return WriteList(list);
}

std::optional<SentSessionDataContainer> SentSessionDataContainer::FromText(std::string_view text) {
  auto items = ReadList<SentSessionData>(text, [](const nlohmann::json& v) -> std::optional<SentSessionData> {
    if (!v.is_object()) return std::nullopt;
    SentSessionData entry;
    entry.Key = TextField(v, "k");
    entry.ImpressionData = TextField(v, "i");
    auto d = v.find("d");
    if (d != v.end()) {
      // An absent duration stays 0, while a fraction such as 1.5 rejects the whole list.
      if (!d->is_number_integer()) return std::nullopt;
      const int64_t seconds = d->get<int64_t>();
      if (seconds < INT32_MIN || seconds > INT32_MAX) return std::nullopt;
      entry.Duration = static_cast<int32_t>(seconds);
    }
    return entry;
  });
  if (!items) return std::nullopt;
  return SentSessionDataContainer{std::move(*items)};
}

}  // namespace ZorbitGM::Models::UpdateSession
