#pragma once
// Test helper: while alive, the C++ global locale writes numbers with a decimal comma and a
// point as group separator (as many European cultures do), and the C locale is switched to a
// comma-decimal culture too when one is installed. Code that must not depend on the culture is
// run under it to show that its number text stays "1234.5".

#include <clocale>
#include <locale>
#include <string>

namespace testsupport {

class CommaLocale {
 public:
  CommaLocale() : previous_(std::locale()) {
    if (const char* current = std::setlocale(LC_ALL, nullptr)) previousC_ = current;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"}) {
      if (std::setlocale(LC_ALL, name)) {
        cLocaleSwitched_ = true;
        break;
      }
    }
    std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  }
  ~CommaLocale() {
    std::locale::global(previous_);
    std::setlocale(LC_ALL, previousC_.c_str());
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // True when the C library's own number formatting (printf, strtod) also uses the comma now.
  bool CLocaleSwitched() const { return cLocaleSwitched_; }

 private:
  struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };

  std::locale previous_;
  std::string previousC_ = "C";
  bool cLocaleSwitched_ = false;
};

}  // namespace testsupport
