#pragma once
// UI texts: a string drawn in DejaVu Sans at a run-time font size, with colour and alpha,
// alignment, line breaks ("\n" and word wrapping) and rich-text markup (RichText.h). The laid
// out pieces also serve the link under a point.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace platform::ui {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle { Normal = 0, Bold = 1 };

class Text : public Graphic {
 public:
  std::string text;
  int32_t fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;
  float lineSpacing = 1;
  // Wraps words at the rectangle's width; without it each line runs on.
  bool wrap = true;

  // One laid-out piece of a line, in the element's local units (y up).
  struct Piece {
    std::string text;
    Rect local;
    Color color;
    bool bold = false;
    std::string link;
  };
  std::vector<Piece> Layout() const;
  std::vector<Piece> Layout(const Rect& localRect) const;
  // The id of the link under a screen point (pixels, y up); empty when there is none.
  std::string LinkAt(Vector2 screenPoint) const;
  // The height the text needs at the current width.
  float preferredHeight() const;
  float preferredWidth() const;

  void Draw(UiDrawList& list, const RectFrame& frame, float opacity) const override;
};

}  // namespace platform::ui
