/*
 * Converts between the text of a list stat and a JSON array of its items, apart from the item
 * type, so the ListStat template can share one compiled copy. Reading goes through ParseItems,
 * then IntItem for each integer or enumeration item; saving goes through Write. Bad input is
 * reported as an empty optional, and the caller decides whether to throw, warn or refuse.
 */
#include "game/state/ListStat.h"

#include <charconv>
#include <limits>

#include "platform/core/Log.h"

namespace Plugins::TolvStats::Models::list_text {

std::optional<nlohmann::json> ParseItems(const std::string& text) {
  // Empty text is not valid JSON, so it has to be handled before the parser sees it.
  if (text.empty()) return nlohmann::json::array();
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return std::nullopt;
  if (text.find("_list") == std::string::npos) {
    if (!parsed.is_array()) return std::nullopt;
    return parsed;
  }
  if (!parsed.is_object()) return std::nullopt;
  auto it = parsed.find("_list");
  if (it == parsed.end() || !it->is_array()) return std::nullopt;
  return std::move(*it);
}

std::string Write(const nlohmann::json& items) {
  nlohmann::json object = nlohmann::json::object();
  object["_list"] = items;
  // Text items that are not valid UTF-8 are written with replacement characters, not refused.
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<int32_t> IntItem(const nlohmann::json& item) {
  if (item.is_number_integer()) {
    // Unsigned values are compared in their own type, because a value above the int64_t maximum
    // would turn negative if read as signed. 2147483648 is refused, not wrapped.
    if (item.is_number_unsigned()) {
      uint64_t v = item.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
      return static_cast<int32_t>(v);
    }
    int64_t v = item.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  // Defaults may give integers as JSON strings, such as ["0"].
  if (item.is_string()) {
    const std::string& s = item.get_ref<const std::string&>();
    int32_t v = 0;
    // The whole string must be consumed: "12" gives 12, while "12a" stops at the letter and is
    // refused, as are " 12" and "3000000000".
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return v;
  }
  return std::nullopt;
}

void WarnUnreadable(const std::string& text) {
  constexpr size_t kShown = 80;
  std::string line = "[PlayerStats] : a list stat was given a text that is not a list of its items; the list is left as it was: ";
  line += text.substr(0, kShown);
  if (text.size() > kShown) line += "...";
  platform::Log::Warning(line);
}

}  // namespace Plugins::TolvStats::Models::list_text
