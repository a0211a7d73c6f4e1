/*
 * Reads the JSON file of default level strings into a plain struct, without throwing on malformed
 * JSON. The file is loaded and parsed whole, then each field is checked and filled on its own, so
 * one bad field does not cost the others. Load has no failure result: a caller sees empty fields,
 * and the reason goes to the log.
 */
#include "game/state/DefaultLevelStrings.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace Game::Scripts::Models {

namespace {

std::string Where(const std::filesystem::path& file) { return "Default level strings \"" + file.string() + "\": "; }

// Fills out only once the whole array is known to hold strings, so the conversion at the end meets
// no wrong type. One number among eight strings therefore drops the full list, not just that item.
void TakeList(const nlohmann::json& doc, const char* field, size_t expected, const std::filesystem::path& file,
              std::vector<std::string>* out) {
  auto it = doc.find(field);
  bool ok = it != doc.end() && it->is_array();
  if (ok)
    for (const auto& item : *it) ok = ok && item.is_string();
  if (!ok) {
    platform::Log::Error(Where(file) + "\"" + field + "\" is missing or not a list of strings; it is left empty.");
    return;
  }
  *out = it->get<std::vector<std::string>>();
  // A wrong count only warns and the strings are kept, so code that indexes these lists must check
  // their size and not assume 8 or 12.
  if (out->size() != expected)
    platform::Log::Warning(Where(file) + "\"" + field + "\" has " + std::to_string(out->size()) + " strings, " +
                           std::to_string(expected) + " expected.");
}

}  // namespace

std::filesystem::path DefaultLevelStrings::FilePath() {
  return std::filesystem::path(platform::AssetsDir()) / "levels" / "default_strings.json";
}

DefaultLevelStrings DefaultLevelStrings::Load(const std::filesystem::path& file) {
  DefaultLevelStrings strings;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    platform::Log::Error(Where(file) + "cannot be read; every level starts from empty defaults.");
    return strings;
  }
  // The extra parentheses around the first iterator stop this line from being read as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With exceptions off, malformed text comes back as a discarded value, which the next check
  // catches along with valid JSON that is not an object.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    platform::Log::Error(Where(file) + "is not a JSON object; every level starts from empty defaults.");
    return strings;
  }
  TakeList(doc, "DefaultLevelData", 8, file, &strings.DefaultLevelData);
  TakeList(doc, "DefaultLevelObjectData", 8, file, &strings.DefaultLevelObjectData);
  TakeList(doc, "DefaultLevelData15", 12, file, &strings.DefaultLevelData15);
  TakeList(doc, "DefaultLevelObjectData15", 12, file, &strings.DefaultLevelObjectData15);
  auto small = doc.find("DefaultLevelData18");
  if (small != doc.end() && small->is_string())
    strings.DefaultLevelData18 = small->get<std::string>();
  else
    platform::Log::Error(Where(file) + "\"DefaultLevelData18\" is missing or not a string; it is left empty.");
  return strings;
}

}  // namespace Game::Scripts::Models
