/*
 * Converts JSON values to bounded integers and builds a HandshakeAnswer field by field. Read
 * returns at the first field that fails, handing its reason to the caller, and the half-filled
 * local goes away with it. The player id, test pair and clock pass through ToInt64 or ToInt32,
 * while the settings go to their own parser.
 */
#include "gm/client/HandshakeAnswer.h"

#include <cmath>
#include <limits>

#include "platform/core/NumberText.h"

namespace ZorbitGM {

std::optional<int64_t> HandshakeAnswer::ToInt64(const nlohmann::json& value) {
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (value.is_number_float()) {
    // 2.5 becomes 2 and 3.5 becomes 4. Rounding comes before the range test, so the value tested
    // is the value cast.
    const double d = std::nearbyint(value.get<double>());  // the default rounding: half to even
    // 2^63 is the first double beyond int64's range.
    if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  if (value.is_string()) return platform::NumberText::ParseInt64(value.get<std::string>());
  return std::nullopt;
}

std::optional<int32_t> HandshakeAnswer::ToInt32(const nlohmann::json& value) {
  // Goes through the 64-bit conversion first, so 2147483648 is read whole and then refused instead
  // of being cut to 32 bits.
  auto wide = ToInt64(value);
  if (!wide || *wide < std::numeric_limits<int32_t>::min() || *wide > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*wide);
}

std::optional<HandshakeAnswer> HandshakeAnswer::Read(const nlohmann::json& answer, std::string* why) {
  auto fail = [why](std::string reason) -> std::optional<HandshakeAnswer> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (!answer.is_object()) return fail("the answer is not a JSON object");
  HandshakeAnswer a;

  auto id = answer.find("playerId");
  // The JSON type is checked here because ToInt64 alone would also take 12.4 or the text "12".
  if (id == answer.end() || !(id->is_number_integer() || id->is_number_unsigned()))
    return fail("\"playerId\" is missing or not a whole number");
  auto playerId = ToInt64(*id);
  if (!playerId || *playerId <= 0) return fail("\"playerId\" is not a player id above 0");
  a.playerId = *playerId;

  if (auto ab = answer.find("abTestId"); ab != answer.end()) {
    auto group = answer.find("abTestGroup");
    if (group == answer.end()) return fail("\"abTestId\" comes without \"abTestGroup\"");
    // A null under either key converts to nothing and fails the whole answer. A group that comes
    // without an id is not looked at.
    a.abTestId = ToInt32(*ab);
    a.abTestGroup = ToInt32(*group);
    if (!a.abTestId || !a.abTestGroup) return fail("\"abTestId\" or \"abTestGroup\" is not a 32-bit number");
  }

  auto settings = answer.find("gameSettings");
  if (settings == answer.end() || settings->is_null()) return fail("\"gameSettings\" is missing");
  std::string settingsWhy;
  auto gameSettings = settings->is_string() ? ZorGmGameSettings::FromJsonText(settings->get<std::string>(), &settingsWhy)
                                            : ZorGmGameSettings::FromJson(*settings, &settingsWhy);
  if (!gameSettings) return fail("\"gameSettings\" is not readable: " + settingsWhy);
  a.gameSettings = std::move(*gameSettings);

  if (auto time = answer.find("serverTime"); time != answer.end()) {
    a.serverTimeMs = ToInt64(*time);
    if (!a.serverTimeMs) return fail("\"serverTime\" is not a number");
  }
  return a;
}

}  // namespace ZorbitGM
