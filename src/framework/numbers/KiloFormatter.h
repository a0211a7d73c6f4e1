#pragma once
// The text of every money amount on screen: small amounts in full with "." between thousands
// ("9.999"), larger ones cut (not rounded) to one decimal with a unit letter ("10.9K", "2.1B").

#include <cstdint>
#include <string>

namespace Game::Scripts::Helpers::Extensions {

class KiloFormatter {
 public:
  // Units K, M and B.
  static std::string KiloFormat(int32_t n);
  // Units K, M, B and T.
  static std::string KiloFormat(int64_t n);
};

}  // namespace Game::Scripts::Helpers::Extensions
