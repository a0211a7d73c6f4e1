/*
 * Keeps player properties by key and moves their values between typed form and text. CopyFrom
 * builds the map and must run first, because TrySetPlayerProperty refuses a key that is not in it.
 * A set checks the value against the property's declared data type, stores its text and passes it
 * to ZorGm; the typed reads all fetch that text and parse it again.
 */
#include "gm/client/ZorGmPlayerProperties.h"

#include <limits>

#include "gm/client/ZorGm.h"
#include "platform/core/NumberText.h"

namespace ZorbitGM {

void ZorGmPlayerProperties::CopyFrom(const std::vector<ZorGmPlayerProperty>& available,
                                     const std::vector<ZorGmPlayerProperty>& current) {
  // Local values are lost here unless `current` carries them.
  current_.clear();
  for (const auto& p : current) current_[p.playerPropertyKey] = p;
  for (const auto& p : available) {
    // With level = 5 in `current` and level and coins in `available`, level keeps 5 and coins is
    // added without a value. If a key repeats, the last one wins in `current` and the first in
    // `available`.
    if (current_.count(p.playerPropertyKey)) continue;
    ZorGmPlayerProperty copy;
    copy.playerPropertyId = p.playerPropertyId;
    copy.playerPropertyKey = p.playerPropertyKey;
    copy.playerPropertyDataType = p.playerPropertyDataType;
    current_[p.playerPropertyKey] = std::move(copy);
  }
}

bool ZorGmPlayerProperties::TrySetPlayerProperty(const std::string& key, const nlohmann::json& value) {
  auto it = current_.find(key);
  if (it == current_.end()) {
    log_.Error("User property with key " + key + " does not exist in CurrentPlayerProperties.");
    return false;
  }
  if (value.is_null()) {
    log_.Error("Property is not a valid type.");
    return false;
  }
  ZorGmPlayerProperty& property = it->second;
  const std::string& type = property.playerPropertyDataType;
  std::string text;
  if (type == "boolean") {
    if (!value.is_boolean()) {
      log_.Error("Property is not a valid boolean.");
      return false;
    }
    text = platform::NumberText::Bool(value.get<bool>());
  } else if (type == "int") {
    // A JSON number written as 3.0 is of the float kind and is refused, although its value is
    // whole.
    const bool isInt32 = (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                          value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) ||
                         (value.is_number_unsigned() && value.get<uint64_t>() <= std::numeric_limits<int32_t>::max());
    if (!isInt32) {
      log_.Error("Property is not a valid integer.");
      return false;
    }
    text = platform::NumberText::Int(value.get<int64_t>());
  } else if (type == "string" || type == "json") {
    // A "json" property takes its JSON already written as text, not as an object. The text is not
    // parsed here, so malformed JSON is found only when it is read back as JSON.
    if (!value.is_string()) {
      log_.Error("Property is not a valid string.");
      return false;
    }
    text = value.get<std::string>();
  } else {
    log_.Error("Property is not a valid type.");
    return false;
  }
  // Reached only after the type check, so a refused value leaves the earlier one in place.
  property.playerPropertyValue = text;
  ZorGm::SendPlayerProperty(property.playerPropertyId, text);
  return true;
}

bool ZorGmPlayerProperties::TryGetPlayerProperty(const std::string& key, std::string& value) const {
  value.clear();
  auto it = current_.find(key);
  if (it == current_.end()) return false;
  // A property that exists without a value gives true and an empty text, unlike a missing key.
  value = it->second.playerPropertyValue.value_or("");
  return true;
}

template <class T, class Parse>
bool ZorGmPlayerProperties::TryGetParsed(const std::string& key, T& value, Parse parse) const {
  // Resets the result first, so a failed read leaves false, 0 or JSON null, not the caller's old
  // value.
  value = T{};
  std::string text;
  if (!TryGetPlayerProperty(key, text)) return false;
  auto parsed = parse(text);
  if (!parsed) return false;
  value = std::move(*parsed);
  return true;
}

bool ZorGmPlayerProperties::TryGetPlayerProperty(const std::string& key, bool& value) const {
  return TryGetParsed(key, value, [](const std::string& t) { return platform::NumberText::ParseBool(t); });
}

bool ZorGmPlayerProperties::TryGetPlayerProperty(const std::string& key, int32_t& value) const {
  return TryGetParsed(key, value, [](const std::string& t) { return platform::NumberText::ParseInt32(t); });
}

bool ZorGmPlayerProperties::TryGetPlayerProperty(const std::string& key, nlohmann::json& value) const {
  return TryGetParsed(key, value, [](const std::string& t) -> std::optional<nlohmann::json> {
    nlohmann::json parsed = nlohmann::json::parse(t, nullptr, false);
    // The empty text of an unset property is not valid JSON, so it ends here; the stored text
    // "null" is valid and succeeds.
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
  });
}

}  // namespace ZorbitGM
