/*
 * Reports facts about the machine, its language and this installation. Language comes from
 * environment variables, the model from firmware files under /sys, and the system name from uname
 * and os-release, with fallbacks where a source is missing or useless. Locale parsing takes its
 * inputs as arguments, so it can be run without touching the environment. The device id is the one
 * fact that is stored: it is made once, kept in Prefs and checked on each read.
 */
#include "platform/device/Device.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/input/Screen.h"
#include "platform/prefs/Prefs.h"


namespace platform {
namespace {

// Codes must be lower case, since the lookup compares them with lowered text. Several codes may
// share a name, as nb, nn and no do.
struct LanguageName {
  const char* code;
  const char* name;
};

// ISO 639-1 codes and the English names of the languages the game's analytics know.
constexpr LanguageName kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"zh", "Chinese"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
    {"en", "English"},   {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
    {"de", "German"},    {"el", "Greek"},      {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},
    {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},
    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"hi", "Hindi"},
};

// Empty text counts as no letters, which lets the locale code use one test for both a missing and
// an odd region.
bool IsLetters(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

// A file that cannot be opened leaves the line empty, and IsPlaceholder then treats it like
// filler.
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return std::string(NumberText::Trim(line));
}

// The value of KEY="value" in an os-release file.
std::string OsReleaseValue(const std::string& key) {
  // The second path is tried when the first is missing or lacks the key; the first match wins.
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      // The "=" is part of the comparison, so VERSION does not match a VERSION_ID line.
      if (line.compare(0, key.size() + 1, key + "=") != 0) continue;
      std::string value = line.substr(key.size() + 1);
      // Quotes go only as a matching pair, and the size test keeps a lone quote from counting as
      // both ends. Escapes inside stay as written.
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      return value;
    }
  }
  return "";
}

bool IsPlaceholder(const std::string& text) {
  for (const char* filler : {"To Be Filled By O.E.M.", "System Product Name", "System manufacturer", "Default string"})
    if (text == filler) return true;
  return text.empty();
}

std::string MakeUuid() {
  std::random_device source;
  uint8_t bytes[16];
  // Each draw supplies 32 bits, so four draws fill the 16 bytes.
  for (int i = 0; i < 16; i += 4) {
    uint32_t r = source();
    for (int j = 0; j < 4; ++j) bytes[i + j] = static_cast<uint8_t>(r >> (8 * j));
  }
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // the RFC 4122 variant
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, the layout IsUuid
    // checks.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += hex[bytes[i] >> 4];
    out += hex[bytes[i] & 0x0f];
  }
  return out;
}

}  // namespace

// A fixed answer, not probed from the machine.
DevicePlatform Device::Platform() { return DevicePlatform::Android; }
std::string Device::ApplicationId() { return COLONY_APP_ID; }
std::string Device::ApplicationVersion() { return COLONY_APP_VERSION; }

// The first variable that is set and not empty decides alone, in the POSIX order. "de_AT.UTF-8" is
// cut to "de_AT" and gives German and "de-AT".
LocaleFacts Device::LocaleFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
  std::string_view value;
  for (const char* candidate : {lcAll, lcMessages, lang})
    if (candidate && *candidate) {
      value = candidate;
      break;
    }
  // language[_TERRITORY][.codeset][@modifier]
  value = value.substr(0, value.find_first_of(".@"));
  std::string_view code = value.substr(0, value.find('_'));
  std::string_view region = value.find('_') == std::string_view::npos ? "" : value.substr(value.find('_') + 1);
  // The codeset is already cut off, so "C.UTF-8" also lands here, as does an environment with none
  // of the variables set.
  if (value.empty() || value == "C" || value == "POSIX" || !IsLetters(code)) return {"English", "en-US"};

  std::string lower = NumberText::ToLowerInvariant(code);
  // A language outside the table keeps its code: "cy_GB" gives "Unknown" with "cy-GB".
  LocaleFacts facts{"Unknown", lower};
  for (const LanguageName& l : kLanguages)
    if (lower == l.code) facts.language = l.name;
  // A region with digits is left out, so "es_419" gives just "es".
  if (IsLetters(region)) {
    facts.culture += '-';
    facts.culture += NumberText::ToUpperInvariant(region);
  }
  return facts;
}

std::string Device::SystemLanguage() {
  return LocaleFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")).language;
}

std::string Device::CultureName() {
  return LocaleFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")).culture;
}

std::string Device::Model() {
  std::string vendor = FirstLine("/sys/class/dmi/id/sys_vendor");
  std::string product = FirstLine("/sys/class/dmi/id/product_name");
  // The vendor is only a prefix: without a usable product name it is ignored and the processor
  // architecture from uname stands in.
  if (!IsPlaceholder(product)) return IsPlaceholder(vendor) ? product : vendor + " " + product;
  utsname machine{};
  if (uname(&machine) == 0) return machine.machine;
  return "Desktop";
}

std::string Device::OperatingSystem() {
  utsname system{};
  // The result reads as kernel name, release, then the distribution in brackets when os-release
  // names one.
  std::string text = uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : "Linux";
  std::string distribution = OsReleaseValue("PRETTY_NAME");
  if (!distribution.empty()) text += " (" + distribution + ")";
  return text;
}

int32_t Device::ScreenWidth() { return Screen::width(); }
int32_t Device::ScreenHeight() { return Screen::height(); }
float Device::Dpi() { return Screen::dpi(); }

// Accepts lower-case hex only, as MakeUuid writes it; the version and variant digits are not
// checked.
bool Device::IsUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // Refuses both a missing dash at the four fixed places and a dash anywhere else.
    if (dash != (c == '-')) return false;
    if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string Device::UniqueId() {
  PrefsStore& prefs = Prefs::Instance();
  std::string stored = prefs.GetString(UniqueIdKey);
  if (IsUuid(stored)) return stored;
  // An absent key is the normal first run and stays silent; only a stored value that fails the
  // check is logged. Either way the new id replaces it, so later calls return the same one.
  if (prefs.HasKey(UniqueIdKey)) Log::Warning("Device: the stored device id is malformed; a new one is made");
  std::string id = MakeUuid();
  prefs.SetString(UniqueIdKey, id);
  return id;
}

std::string Device::NewUuid() { return MakeUuid(); }

// Callers must handle the empty result, as this one never yields an id; the reason is left in
// error.
std::optional<std::string> Device::AdvertisingId(std::string& error) {
  error = "there is no advertising-id service on this device";
  return std::nullopt;
}

}  // namespace platform
