#pragma once
// The records of session reporting and their JSON text: the impression aggregate and the pending
// session entries. Field order is the JSON order; a missing text is written as "".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ZorbitGM::Models::UpdateSession {

// One aggregated kind of ad impression: network and format, with its count and revenue.
struct ImpressionData {
  std::string AdGroupType;   // "g"
  std::string AdNetwork;     // "n"
  std::string AdUnitFormat;  // "f"
  int32_t WatchCount = 0;    // "c"
  double AdRevenue = 0;      // "r"

  nlohmann::ordered_json ToJson() const;
  static std::optional<ImpressionData> FromJson(const nlohmann::json& value);
};

// The aggregate's list, written {"impressionDataList":[...]}; "{}" when empty.
struct ImpressionDataContainer {
  std::vector<ImpressionData> impressionDataList;

  std::string ToText() const;
  // Nothing when the text is not such a list ("{}" and "" read as empty).
  static std::optional<ImpressionDataContainer> FromText(std::string_view text);
};

// One session entry: its key (player id + "_" + unix seconds), seconds played and the
// aggregate's JSON text.
struct SentSessionData {
  std::string Key;            // "k"
  int32_t Duration = 0;       // "d"
  std::string ImpressionData; // "i"
};

struct SentSessionDataContainer {
  std::vector<SentSessionData> SentImpressionDataList;  // "impressionDataList"

  std::string ToText() const;
  static std::optional<SentSessionDataContainer> FromText(std::string_view text);
};

// Declared by the server's answer to "/updateSessionData"; not read.
struct UpdateSessionResponseDTO {
  std::vector<std::string> Keys;
};

}  // namespace ZorbitGM::Models::UpdateSession
