#pragma once
// The rich-text markup of UI texts: <b>...</b>, <color=#RRGGBB> or <color=#RRGGBBAA> (also a
// few colour names) ...</color>, and <link="id">...</link> (or <link=id>). The parser is
// bounded: one pass, tags of at most 128 characters and at most 32 open tags of a kind. What it
// cannot read as a tag (unknown tags, unmatched closing tags, a '<' with no '>') stays text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform::ui {

struct RichSpan {
  std::string text;
  bool bold = false;
  std::optional<Color> color;  // none: the text's own colour
  std::string link;            // empty: not in a link
  friend bool operator==(const RichSpan&, const RichSpan&) = default;
};

// Splits `text` into spans of one style; without `richText` the whole text is one plain span.
std::vector<RichSpan> ParseRichText(std::string_view text, bool richText = true);

}  // namespace platform::ui
