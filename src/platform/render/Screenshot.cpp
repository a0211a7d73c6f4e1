/*
 * Saves RGBA pixels as a PNG through stb_image_write, whose implementation is compiled in here as
 * static functions.
 */
#include "platform/render/Screenshot.h"

#include "platform/core/Log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // Widened to size_t before multiplying, so large sizes do not overflow int. A 1280 x 720 image
  // needs 3,686,400 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("Screenshot " + path + ": the pixels do not match a " + std::to_string(width) + " x " +
               std::to_string(height) + " image.");
    return false;
  }
  // The last argument is the row stride in bytes: rows follow each other without padding.
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("Screenshot " + path + ": the file cannot be written.");
    return false;
  }
  Log::Info("Screenshot written: " + path + " (" + std::to_string(width) + " x " + std::to_string(height) + ")");
  return true;
}

}  // namespace platform
