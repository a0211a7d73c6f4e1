#pragma once
// Opens web pages in the system browser. Only http and https URLs are opened (https only, when
// asked), and the browser is started with an argument vector (fork and exec of xdg-open), never
// through a shell, so nothing in a URL is ever run as a command.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UrlOpener {
 public:
  // false, with a log line, for any other URL or when the browser could not be started.
  static bool Open(std::string_view url, bool httpsOnly = false);
  // An http(s) URL with a host and no white space or control characters.
  static bool IsOpenable(std::string_view url, bool httpsOnly = false);

  // Starts argv[0] (looked up on PATH) with the arguments, detached from this process. true once
  // the program runs; false when it could not be started.
  static bool Spawn(const std::vector<std::string>& argv);

  // The program that opens URLs, "xdg-open" unless changed (tests).
  static void SetProgram(std::string program);
  static const std::string& Program();
};

}  // namespace platform
