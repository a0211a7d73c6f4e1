/*
 * Turns a marked-up string into placed pieces and draws them. ParseRichText gives spans of one
 * style, Tokenize cuts these into words, spaces and breaks with measured widths, and Layout
 * gathers the tokens into lines and places them in the box. Draw, LinkAt and the preferred sizes
 * each run Layout anew, so nothing is cached and changed fields take effect at the next call.
 */
#include "platform/ui/Text.h"

#include "platform/scene/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiFont.h"

namespace platform::ui {

COLONY_COMPONENT(Text, "Platform.UI", [](auto& f) {
  GraphicFields(f);
  f.Field("text", &Text::text);
  f.Field("fontSize", &Text::fontSize);
  f.Field("fontStyle", &Text::fontStyle);
  f.Field("alignment", &Text::alignment);
  f.Field("supportRichText", &Text::supportRichText);
  f.Field("lineSpacing", &Text::lineSpacing);
  f.Field("wrap", &Text::wrap);
});

namespace {

// A measured bit of one span. `span` is an index into the span list, from which Layout takes
// colour, boldness and link; a Break keeps an empty text and zero width.
struct Token {
  enum Kind { Word, Space, Break } kind;
  std::string text;
  size_t span;
  float width = 0;
};

// Tokens never cross a span border, so a word whose style changes midway becomes two Word tokens
// with no Space between them. Only ' ' and '\n' separate; other characters stay in the word.
std::vector<Token> Tokenize(const std::vector<RichSpan>& spans, float size, bool baseBold) {
  std::vector<Token> tokens;
  const UiFont& font = UiFont::Get();
  for (size_t s = 0; s < spans.size(); ++s) {
    const std::string& t = spans[s].text;
    bool bold = baseBold || spans[s].bold;
    size_t i = 0;
    while (i < t.size()) {
      Token tok{Token::Word, {}, s, 0};
      if (t[i] == '\n') {
        tok.kind = Token::Break;
        ++i;
      } else if (t[i] == ' ') {
        tok.kind = Token::Space;
        size_t j = i;
        while (j < t.size() && t[j] == ' ') ++j;
        tok.text = t.substr(i, j - i);
        i = j;
      } else {
        size_t j = i;
        while (j < t.size() && t[j] != ' ' && t[j] != '\n') ++j;
        tok.text = t.substr(i, j - i);
        i = j;
      }
      if (!tok.text.empty()) tok.width = font.Width(tok.text, size, bold);
      // A word directly after another piece of the same word (a style change inside it) stays on
      // its line: mark it by merging widths at layout time.
      tokens.push_back(std::move(tok));
    }
  }
  return tokens;
}

}  // namespace

std::vector<Text::Piece> Text::Layout() const {
  auto* r = rectTransform();
  return Layout(r ? r->rect() : Rect{});
}

std::vector<Text::Piece> Text::Layout(const Rect& box) const {
  std::vector<Piece> pieces;
  if (text.empty() || fontSize <= 0) return pieces;
  const float size = static_cast<float>(fontSize);
  const bool baseBold = fontStyle == FontStyle::Bold;
  std::vector<RichSpan> spans = ParseRichText(text, supportRichText);
  std::vector<Token> tokens = Tokenize(spans, size, baseBold);

  struct Line {
    // These point into `tokens`, which must not grow or be changed while the lines are in use.
    std::vector<const Token*> tokens;
    float width = 0;
  };
  std::vector<Line> lines(1);
  bool prevWord = false;  // a word continuing the previous token (no space between)
  for (const Token& tok : tokens) {
    Line& line = lines.back();
    if (tok.kind == Token::Break) {
      lines.emplace_back();
      prevWord = false;
      continue;
    }
    if (tok.kind == Token::Space) {
      // Spaces at the start of a line are dropped, so a wrapped line begins with its word.
      if (!line.tokens.empty()) {
        line.tokens.push_back(&tok);
        line.width += tok.width;
      }
      prevWord = false;
      continue;
    }
    // In a box 100 wide, a line of 80 and a word of 25 make 105, so the word moves down. The first
    // word of a line stays even when it is too wide, and the 0.01 absorbs rounding errors.
    bool overflow = wrap && !line.tokens.empty() && !prevWord && line.width + tok.width > box.width + 0.01f;
    if (overflow) {
      while (!line.tokens.empty() && line.tokens.back()->kind == Token::Space) {
        line.width -= line.tokens.back()->width;
        line.tokens.pop_back();
      }
      lines.emplace_back();
    }
    // `line` may dangle after emplace_back, so the current line is fetched again.
    lines.back().tokens.push_back(&tok);
    lines.back().width += tok.width;
    prevWord = true;
  }
  // Lines ended by a break, and the last one, can still have trailing spaces; counted in the
  // width, they would shift centred and right-aligned text.
  for (Line& line : lines)
    while (!line.tokens.empty() && line.tokens.back()->kind == Token::Space) {
      line.width -= line.tokens.back()->width;
      line.tokens.pop_back();
    }

  const float lh = UiFont::Get().LineHeight(size) * lineSpacing;
  const float total = lh * static_cast<float>(lines.size());
  // Relies on the order of TextAnchor, three columns to a row: LowerCenter is 7, giving row 2 and
  // column 1.
  int row = static_cast<int>(alignment) / 3, col = static_cast<int>(alignment) % 3;
  // The top edge of the first line. With y up, a middle-aligned block 40 high in a box from 0 to
  // 100 starts at 70 and runs down to 30.
  float top = row == 0 ? box.yMax() : (row == 1 ? box.y + box.height / 2 + total / 2 : box.y + total);
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float x = col == 0 ? box.x : (col == 1 ? box.x + (box.width - line.width) / 2 : box.xMax() - line.width);
    float y = top - lh * static_cast<float>(li + 1);
    for (const Token* tok : line.tokens) {
      const RichSpan& span = spans[tok->span];
      if (tok->kind == Token::Word) {
        Piece p;
        p.text = tok->text;
        p.local = {x, y, tok->width, lh};
        // A span's colour replaces the text's red, green and blue, but its alpha is multiplied, so
        // fading the text also fades the coloured parts.
        p.color = span.color ? Color{span.color->r, span.color->g, span.color->b, span.color->a * color.a} : color;
        p.bold = baseBold || span.bold;
        p.link = span.link;
        pieces.push_back(std::move(p));
      } else if (!span.link.empty()) {
        // Spaces inside a link belong to it for hit-testing.
        pieces.push_back(Piece{{}, {x, y, tok->width, lh}, color, false, span.link});
      }
      x += tok->width;
    }
  }
  return pieces;
}

std::string Text::LinkAt(Vector2 screenPoint) const {
  Canvas* canvas = CanvasOf(transform());
  if (!canvas) return {};
  RectFrame frame = FrameOf(transform());
  // Uses the same frame and box as Draw, so the tested areas match the drawn pieces.
  Vector2 local = frame.ToLocal(canvas->ScreenToCanvas(screenPoint));
  for (const Piece& p : Layout(frame.local))
    if (!p.link.empty() && p.local.Contains(local)) return p.link;
  return {};
}

float Text::preferredHeight() const {
  auto pieces = Layout();
  if (pieces.empty()) return 0;
  float top = pieces.front().local.yMax(), bottom = pieces.front().local.y;
  for (auto& p : pieces) {
    top = std::max(top, p.local.yMax());
    bottom = std::min(bottom, p.local.y);
  }
  return top - bottom;
}

float Text::preferredWidth() const {
  float w = 0;
  for (auto& p : Layout(Rect{0, 0, 1e9f, 0})) w = std::max(w, p.local.xMax());
  return w;
}

void Text::Draw(UiDrawList& list, const RectFrame& frame, float opacity) const {
  for (const Piece& p : Layout(frame.local)) {
    // Pieces without text are the spaces of a link, kept for LinkAt only.
    if (p.text.empty()) continue;
    Color c = p.color * tint;
    c.a *= opacity;
    list.AddText(frame, p.local, p.text, static_cast<float>(fontSize), p.bold, c);
  }
}

}  // namespace platform::ui
