#pragma once
// Facts about the device the game runs on. This desktop build stands in for the Android phone
// build: it reports the Android platform, while model, operating system, language and screen
// come from the machine.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class DevicePlatform : int32_t { Android, IPhone, Desktop };

struct LocaleFacts {
  std::string language;  // the language's English name: "English", "German", "Unknown"
  std::string culture;   // "en-US", "de-DE"
};

class Device {
 public:
  // Android on this build.
  static DevicePlatform Platform();
  // The application id (package name) and version text ("1.0") of the build.
  static std::string ApplicationId();
  static std::string ApplicationVersion();

  // From the environment's locale (LC_ALL, then LC_MESSAGES, then LANG); the unset "C" or
  // "POSIX" locale counts as English (United States). Number text never follows it.
  static std::string SystemLanguage();
  static std::string CultureName();
  static LocaleFacts LocaleFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

  // Vendor and product from the firmware tables ("LENOVO 20XW"), else the machine type.
  static std::string Model();
  // Kernel and distribution: "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))".
  static std::string OperatingSystem();

  // The window's drawable size in pixels and its dots per inch, as the window keeps them in
  // platform::Screen (a 720 x 1280 phone at 96 dpi headless).
  static int32_t ScreenWidth();
  static int32_t ScreenHeight();
  static float Dpi();

  // A stable id for this app on this device, standing for Android's secure "android_id": a random
  // UUID made the first time and kept in the preferences store under UniqueIdKey. Never derived
  // from the machine's own id.
  static constexpr const char* UniqueIdKey = "deviceUniqueId";
  static std::string UniqueId();
  static bool IsUuid(std::string_view text);
  // A new random (version 4) UUID in lower-case text.
  static std::string NewUuid();

  // The advertising id. There is no advertising-id service on the desktop, so this always fails
  // with the reason in `error`.
  static std::optional<std::string> AdvertisingId(std::string& error);
};

}  // namespace platform
