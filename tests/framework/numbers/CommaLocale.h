#pragma once
// Puts the process under a culture whose decimal mark is a comma (German when the system has
// it, else a C++ locale with comma decimals and point grouping) for the life of the object.

#include <clocale>
#include <locale>
#include <string>

namespace framework_test {

class CommaLocale {
 public:
  CommaLocale() {
    const char* c = std::setlocale(LC_ALL, nullptr);
    previousC_ = c ? c : "C";
    previousCpp_ = std::locale::global(MakeLocale());
  }
  ~CommaLocale() {
    std::locale::global(previousCpp_);
    std::setlocale(LC_ALL, previousC_.c_str());
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

 private:
  struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };

  static std::locale MakeLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
      try {
        return std::locale(name);  // also sets the C locale when installed globally
      } catch (const std::runtime_error&) {
      }
    }
    return std::locale(std::locale::classic(), new CommaPunct);
  }

  std::string previousC_;
  std::locale previousCpp_;
};

}  // namespace framework_test
