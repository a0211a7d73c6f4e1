/*
 * Bakes the UI fonts into one ImGui atlas and measures text against them. The constructor loads
 * both weights, or points both at ImGui's default font, then builds the atlas. Width and
 * LineHeight scale the baked metrics to the requested size.
 */
#include "platform/ui/UiFont.h"

#include <imgui.h>

#include <filesystem>

#include "platform/core/Log.h"

namespace platform::ui {
namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

UiFont& UiFont::Get() {
  static UiFont* font = new UiFont();  // lives for the process; the atlas texture may outlive scenes
  return *font;
}

UiFont::UiFont() {
  atlas_ = new ImFontAtlas();
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  std::error_code ec;
  // The error_code overload reports an unreadable path as false instead of throwing. Both files
  // are required, so the two weights share one family.
  if (std::filesystem::exists(kRegular, ec) && std::filesystem::exists(kBold, ec)) {
    // Inclusive first/last pairs ended by 0; static because ImGui keeps the pointer until Build.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2010, 0x205E, 0x2190, 0x21FF, 0x2600, 0x26FF, 0};
    regular_ = atlas_->AddFontFromFileTTF(kRegular, kBakeSize, &config, ranges);
    bold_ = atlas_->AddFontFromFileTTF(kBold, kBakeSize, &config, ranges);
  }
  if (!regular_ || !bold_) {
    Log::Warning("UI fonts: DejaVu Sans not found under /usr/share/fonts/truetype/dejavu; using the built-in font.");
    atlas_->Clear();
    ImFontConfig fallback;
    fallback.SizePixels = kBakeSize;
    regular_ = bold_ = atlas_->AddFontDefault(&fallback);
  } else {
    dejaVu_ = true;
  }
  atlas_->Build();
}

float UiFont::Width(std::string_view utf8, float size, bool bold) const {
  if (utf8.empty()) return 0;
  ImFont* f = font(bold);
  return f->CalcTextSizeA(size, 1e9f, 0.0f, utf8.data(), utf8.data() + utf8.size()).x;
}

float UiFont::LineHeight(float size) const {
  ImFont* f = regular_;
  // Descent is negative in ImGui, so subtracting it adds: ascent 45, descent -11 at 48 gives
  // 56/48, or 28 pixels at size 24.
  float ratio = f->FontSize > 0 ? (f->Ascent - f->Descent) / f->FontSize : 1.17f;
  return size * ratio;
}

}  // namespace platform::ui
