#pragma once
// The fields of an "/initialize" answer that the handshake applies, read and checked all at once
// so that an answer with one bad field changes nothing.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "gm/client/ZorGmGameSettings.h"

namespace ZorbitGM {

struct HandshakeAnswer {
  int64_t playerId = 0;
  std::optional<int32_t> abTestId;
  std::optional<int32_t> abTestGroup;
  ZorGmGameSettings gameSettings;
  std::optional<int64_t> serverTimeMs;

  // Nothing (with the reason in `why`) unless: "playerId" is a whole number above 0;
  // "gameSettings" is a readable object (a JSON string holding it, or the object itself);
  // "abTestId", when present, comes with "abTestGroup" and both are 32-bit numbers;
  // "serverTime", when present, is a 64-bit number.
  static std::optional<HandshakeAnswer> Read(const nlohmann::json& answer, std::string* why = nullptr);

  // A number (or a text holding one) as the client converts server values: whole numbers in
  // range, other numbers rounded half to even; nothing for anything else.
  static std::optional<int64_t> ToInt64(const nlohmann::json& value);
  static std::optional<int32_t> ToInt32(const nlohmann::json& value);
};

}  // namespace ZorbitGM
