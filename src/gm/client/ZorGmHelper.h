#pragma once
// The common rule for reading a GM server answer.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/log/ZorLog.h"

namespace ZorbitGM {

class ZorGmHelper {
 public:
  static ZorbitLog::ZorLog& Log();

  // Parses the body. `answer` becomes the JSON object (or null when the body is valid JSON but
  // not an object, or not JSON at all). True when "ServerReturnCode", read from its text form as
  // a 32-bit integer, is 0. `redact` is applied to the body before it is written to the log.
  static bool GetServerResult(std::string_view text, nlohmann::json& answer,
                              const std::function<std::string(std::string_view)>& redact = {});

  // The text form of a JSON value as the GM client reads values: a string is itself, true and
  // false are "True" and "False", a whole number its decimal digits, another number its shortest
  // invariant text, null the empty text, an object or a list its JSON text.
  static std::string TextOf(const nlohmann::json& value);
};

}  // namespace ZorbitGM
