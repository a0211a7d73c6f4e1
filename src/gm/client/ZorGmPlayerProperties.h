#pragma once
// A local store of typed player properties defined on the GM server. Sending a property to the
// server is not available yet: a set value stays local.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/log/ZorLog.h"

namespace ZorbitGM {

struct ZorGmPlayerProperty {
  int32_t playerPropertyId = 0;
  std::string playerPropertyKey;
  std::optional<std::string> playerPropertyValue;  // the value's text form; none when not set
  std::string playerPropertyDataType;              // "string", "json", "boolean" or "int"
};

class ZorGmPlayerProperties {
 public:
  const std::string AvailablePlayerPropertiesKey = "availablePlayerProperties";
  const std::string CurrentPlayerPropertiesKey = "currentPlayerProperties";

  // The current properties keyed by playerPropertyKey, then every available one not among them
  // (with its id, key and data type, and no value).
  void CopyFrom(const std::vector<ZorGmPlayerProperty>& available, const std::vector<ZorGmPlayerProperty>& current);

  // Accepts a JSON bool for "boolean", a 32-bit integer for "int", a text for "string" and
  // "json"; anything else is refused with an error line. An accepted value is stored as text and
  // handed to the send step.
  bool TrySetPlayerProperty(const std::string& key, const nlohmann::json& value);

  // False with the empty value when the key is absent, or when the stored text does not read as
  // the asked type.
  bool TryGetPlayerProperty(const std::string& key, std::string& value) const;
  bool TryGetPlayerProperty(const std::string& key, bool& value) const;
  bool TryGetPlayerProperty(const std::string& key, int32_t& value) const;
  // The stored text read as JSON.
  bool TryGetPlayerProperty(const std::string& key, nlohmann::json& value) const;

  const std::map<std::string, ZorGmPlayerProperty>& Current() const { return current_; }

 private:
  template <class T, class Parse>
  bool TryGetParsed(const std::string& key, T& value, Parse parse) const;

  std::map<std::string, ZorGmPlayerProperty> current_;
  ZorbitLog::ZorLog log_{"ZorGmPlayerProperties", ZorbitLog::DebugLevels::Debug};
};

}  // namespace ZorbitGM
