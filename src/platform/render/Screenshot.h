#pragma once
// PNG files of rendered frames.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Screenshot {
 public:
  // Writes RGBA pixels (rows top first) as a PNG. False, with a log line, when the size does not
  // match the pixels or the file cannot be written.
  static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace platform
