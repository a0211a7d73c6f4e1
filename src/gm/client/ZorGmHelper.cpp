/*
 * Decides whether a server answer counts as a success and hands its JSON object to the caller.
 * GetServerResult parses the body, brings the return code to text through TextOf, and reads that
 * text as an integer, so 0 and "0" are both accepted.
 */
#include "gm/client/ZorGmHelper.h"

#include "platform/core/NumberText.h"

namespace ZorbitGM {

ZorbitLog::ZorLog& ZorGmHelper::Log() {
  static ZorbitLog::ZorLog log("ZorGmHelper", ZorbitLog::DebugLevels::Info);
  return log;
}

std::string ZorGmHelper::TextOf(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string: return value.get<std::string>();
    case nlohmann::json::value_t::boolean: return std::string(platform::NumberText::Bool(value.get<bool>()));
    case nlohmann::json::value_t::number_integer: return platform::NumberText::Int(value.get<int64_t>());
    // Has its own case because an unsigned value can exceed the int64_t range.
    case nlohmann::json::value_t::number_unsigned: return std::to_string(value.get<uint64_t>());
    case nlohmann::json::value_t::number_float: return platform::NumberText::Shortest(value.get<double>());
    case nlohmann::json::value_t::null: return "";
    default: return value.dump();
  }
}

bool ZorGmHelper::GetServerResult(std::string_view text, nlohmann::json& answer,
                                  const std::function<std::string(std::string_view)>& redact) {
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    Log().Warning("Response CAN NOT be parsed: " + (redact ? redact(text) : std::string(text)));
    // Clears whatever the caller's variable held, so an earlier answer cannot be mistaken for this
    // one.
    answer = nullptr;
    return false;
  }
  answer = parsed.is_object() ? std::move(parsed) : nlohmann::json();
  // A missing or unreadable code stays -1 and is logged as such; parsedCode keeps that apart from
  // a real number.
  int32_t code = -1;
  bool parsedCode = false;
  const bool hasCode = answer.is_object() && answer.contains("ServerReturnCode");
  if (hasCode) {
    if (auto c = platform::NumberText::ParseInt32(TextOf(answer["ServerReturnCode"]))) {
      code = *c;
      parsedCode = true;
    }
  }
  if (parsedCode && code == 0) return true;
  std::string line = "Server Error! ServerReturnCode: " + std::to_string(code);
  if (hasCode) {
    std::string value = TextOf(answer["ServerReturnCode"]);
    line += " result[\"ServerReturnCode\"] = " + (redact ? redact(value) : value);
  }
  // The answer stays filled on this path: for a code of 7 the caller gets false but can still read
  // the object.
  Log().Error(line);
  return false;
}

}  // namespace ZorbitGM
