// Feeds arbitrary text to the rich-text parser. The spans are the text with the markup it read
// taken out, in order; no span is empty, neighbours differ in style; written back as markup of
// their own, spans without a '<' read back to the same spans.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/RichText.h"
#include "FuzzMain.h"

using platform::ui::ParseRichText;
using platform::ui::RichSpan;

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// The style as markup can write it: colours by their #RRGGBBAA text.
bool SameWrittenStyle(const RichSpan& a, const RichSpan& b) {
  const bool sameColor = a.color.has_value() == b.color.has_value() &&
                         (!a.color || a.color->ToHtmlRGBA() == b.color->ToHtmlRGBA());
  return a.bold == b.bold && sameColor && a.link == b.link;
}

// Each span in tags of its own: bold, colour, link, text, closed in reverse.
std::string Markup(const std::vector<RichSpan>& spans) {
  std::string out;
  for (const RichSpan& s : spans) {
    if (s.bold) out += "<b>";
    if (s.color) out += "<color=" + s.color->ToHtmlRGBA() + ">";
    // Quoted only when the id itself would lose quotes otherwise, so the tag keeps its length.
    const bool quoted = s.link.size() >= 2 && (s.link.front() == '"' || s.link.front() == '\'') &&
                        s.link.back() == s.link.front();
    if (!s.link.empty()) out += quoted ? "<link=\"" + s.link + "\">" : "<link=" + s.link + ">";
    out += s.text;
    if (!s.link.empty()) out += "</link>";
    if (s.color) out += "</color>";
    if (s.bold) out += "</b>";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::vector<RichSpan> plain = ParseRichText(text, false);
  Check(text.empty() ? plain.empty() : plain.size() == 1 && plain[0].text == text && !plain[0].bold);

  const std::vector<RichSpan> spans = ParseRichText(text);
  std::string all;
  for (size_t i = 0; i < spans.size(); ++i) {
    Check(!spans[i].text.empty());
    if (i > 0) {
      const RichSpan& a = spans[i - 1];
      const RichSpan& b = spans[i];
      Check(a.bold != b.bold || a.color != b.color || a.link != b.link);
    }
    all += spans[i].text;
  }
  // The spans' texts are the input with some of it (the markup) left out, in order.
  size_t at = 0;
  for (char c : all) {
    at = text.find(c, at);
    Check(at != std::string_view::npos);
    ++at;
  }
  if (text.find('<') == std::string_view::npos) Check(spans.size() <= 1 && all == text);

  if (all.find('<') == std::string::npos) {
    // Neighbours whose colours differ by less than the written form can hold read back as one.
    std::vector<RichSpan> expected;
    for (const RichSpan& s : spans) {
      if (!expected.empty() && SameWrittenStyle(expected.back(), s))
        expected.back().text += s.text;
      else
        expected.push_back(s);
    }
    const std::vector<RichSpan> again = ParseRichText(Markup(spans));
    Check(again.size() == expected.size());
    for (size_t i = 0; i < again.size(); ++i)
      Check(again[i].text == expected[i].text && SameWrittenStyle(again[i], expected[i]));
  }
  return 0;
}
