#pragma once
// The UI's fonts: DejaVu Sans regular and bold rasterised once into one atlas, drawn at any
// size. Without the font files the built-in fallback font serves, so layout never fails.

#include <string_view>

struct ImFont;
struct ImFontAtlas;

namespace platform::ui {

class UiFont {
 public:
  static UiFont& Get();

  // Width of one line of UTF-8 text at `size` pixels.
  float Width(std::string_view utf8, float size, bool bold) const;
  // Distance between baselines of two lines at `size`.
  float LineHeight(float size) const;
  ImFont* font(bool bold) const { return bold ? bold_ : regular_; }
  ImFontAtlas* atlas() const { return atlas_; }
  // The size the glyphs were rasterised at.
  static constexpr float kBakeSize = 48.0f;
  bool usesDejaVu() const { return dejaVu_; }

 private:
  UiFont();
  ImFontAtlas* atlas_ = nullptr;
  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
  bool dejaVu_ = false;
};

}  // namespace platform::ui
