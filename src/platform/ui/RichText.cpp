/*
 * Splits marked-up text into spans that share one style, in a single pass. Plain characters gather
 * in a buffer, and a recognised tag flushes the buffer under the old style before changing the
 * bold depth or the colour or link stack. Anything that is not a usable tag stays in the text as
 * written. The three styles are tracked apart, so their tags may overlap without nesting.
 */
#include "platform/ui/RichText.h"

#include <cctype>

namespace platform::ui {
namespace {

// The closing '>' must be among the 128 characters after '<', so a tag's content has at most 127.
constexpr size_t kMaxTagLength = 128;
constexpr size_t kMaxDepth = 32;

bool NamedColor(std::string_view name, Color& out) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static const Named kNames[] = {{"white", Color::white()}, {"black", Color::black()}, {"red", Color::red()},
                                 {"green", Color::green()}, {"blue", Color::blue()},   {"yellow", Color::yellow()},
                                 {"grey", Color::gray()},   {"gray", Color::gray()},   {"orange", {1, 0.5f, 0, 1}}};
  for (const auto& n : kNames)
    if (n.name == name) {
      out = n.color;
      return true;
    }
  return false;
}

// Strips one pair of matching quotes; a lone or mismatched quote stays part of the value.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

std::vector<RichSpan> ParseRichText(std::string_view text, bool richText) {
  std::vector<RichSpan> spans;
  if (!richText) {
    if (!text.empty()) spans.push_back({std::string(text), false, std::nullopt, {}});
    return spans;
  }
  int boldDepth = 0;
  std::vector<Color> colors;
  std::vector<std::string> links;
  std::string current;

  // Must run before any style change, since it stamps the buffered text with the style in force
  // now. Neighbours of equal style merge: "a<b></b>b" gives one span, "ab".
  auto flush = [&] {
    if (current.empty()) return;
    RichSpan s;
    s.text = std::move(current);
    s.bold = boldDepth > 0;
    if (!colors.empty()) s.color = colors.back();
    if (!links.empty()) s.link = links.back();
    if (!spans.empty() && spans.back().bold == s.bold && spans.back().color == s.color && spans.back().link == s.link)
      spans.back().text += s.text;
    else
      spans.push_back(std::move(s));
    // A moved-from string has unspecified content, so it is cleared before reuse.
    current.clear();
  };

  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '<') {
      current += c;
      ++i;
      continue;
    }
    // Only a short window is searched, so the pass stays linear whatever the input.
    size_t found = text.substr(i + 1, kMaxTagLength).find('>');
    size_t close = found == std::string_view::npos ? found : i + 1 + found;
    if (close == std::string_view::npos) {
      current += c;
      ++i;
      continue;
    }
    std::string_view tag = text.substr(i + 1, close - i - 1);
    bool handled = false;
    if (tag == "b") {
      if (static_cast<size_t>(boldDepth) < kMaxDepth) {
        flush();
        ++boldDepth;
        handled = true;
      }
    } else if (tag == "/b") {
      if (boldDepth > 0) {
        flush();
        --boldDepth;
        handled = true;
      }
    } else if (tag.substr(0, 6) == "color=") {
      std::string value(Unquote(tag.substr(6)));
      Color col;
      // Names must match exactly, so "Red" is unknown and its tag shows as text.
      bool ok = value.size() > 0 && value[0] == '#' ? Color::TryParseHtml(value, col) : NamedColor(value, col);
      if (ok && colors.size() < kMaxDepth) {
        flush();
        colors.push_back(col);
        handled = true;
      }
    } else if (tag == "/color") {
      if (!colors.empty()) {
        flush();
        colors.pop_back();
        handled = true;
      }
    } else if (tag.substr(0, 5) == "link=") {
      std::string_view id = Unquote(tag.substr(5));
      // An empty id, or a link opened when 32 are already open, leaves the tag in the text.
      if (!id.empty() && links.size() < kMaxDepth) {
        flush();
        links.emplace_back(id);
        handled = true;
      }
    } else if (tag == "/link") {
      if (!links.empty()) {
        flush();
        links.pop_back();
        handled = true;
      }
    }
    if (handled) {
      i = close + 1;
    } else {
      // Only the '<' is consumed, so a real tag inside the rejected stretch is still found:
      // "<x<b>" yields "<x" and then turns bold on.
      current += c;  // not markup: the '<' is text, and so is what follows
      ++i;
    }
  }
  // Emits the text after the last tag; styles left open simply run to the end.
  flush();
  return spans;
}

}  // namespace platform::ui
