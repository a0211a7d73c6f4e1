/*
 * Feeds strings to the rich text parser and compares the spans that come back, each a run of text
 * with its bold flag, optional colour and link target. The table pins an exact span list per
 * input: readable tags vanish into the style of the text they hold, and malformed or unknown ones
 * stay as literal text. The second test feeds oversized and deeply nested input and checks mainly
 * that the text survives.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/RichText.h"

namespace {

using platform::Color;
using platform::ui::ParseRichText;
using platform::ui::RichSpan;

RichSpan Plain(std::string t) { return {std::move(t), false, std::nullopt, {}}; }

TEST(RichTextTest, MarkupAndMalformedMarkupTable) {
  const Color red{1, 0, 0, 1};
  const Color teal = Color::FromBytes(0x11, 0x88, 0x99);
  struct Case {
    std::string input;
    std::vector<RichSpan> spans;
  };
  const Case cases[] = {
      {"plain", {Plain("plain")}},
      {"a <b>bold</b> c", {Plain("a "), {"bold", true, std::nullopt, {}}, Plain(" c")}},
      {"<color=#118899>t</color>x", {{"t", false, teal, {}}, Plain("x")}},
      {"<color=red><b>both</b></color>", {{"both", true, red, {}}}},
      {"Read <link=\"privacy\">our policy</link>.", {Plain("Read "), {"our policy", false, std::nullopt, "privacy"}, Plain(".")}},
      {"<link=terms><color=#FF0000>T</color></link>", {{"T", false, red, "terms"}}},
      // Not readable as markup: shown as text.
      {"a < b > c", {Plain("a < b > c")}},
      {"</b>stray", {Plain("</b>stray")}},
      {"<color=#zz0000>x</color>", {Plain("<color=#zz0000>x</color>")}},
      {"<i>unknown</i>", {Plain("<i>unknown</i>")}},
      {"<link=>empty</link>", {Plain("<link=>empty</link>")}},
      {"1 <", {Plain("1 <")}},
      // An unclosed tag holds to the end.
      {"<b>open", {{"open", true, std::nullopt, {}}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.input), c.spans) << c.input;
  // With false as the second argument tags are not read, and the string comes back as one plain
  // span.
  EXPECT_EQ(ParseRichText("<b>x</b>", false), std::vector<RichSpan>{Plain("<b>x</b>")});
}

TEST(RichTextTest, HostileInputStaysBounded) {
  // Many unmatched '<' (each searched only a short way), deep nesting past the limit, a tag too
  // long to be one: all shown as text, nothing lost.
  std::string many(200000, '<');
  auto spans = ParseRichText(many);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].text.size(), many.size());

  std::string deep;
  for (int i = 0; i < 100; ++i) deep += "<b>";
  deep += "x";
  spans = ParseRichText(deep);
  ASSERT_FALSE(spans.empty());
  // Tags past the nesting limit may put literal text ahead of the x, so just the last span is
  // checked: it ends in x and is bold from the tags that were accepted.
  EXPECT_EQ(spans.back().text.back(), 'x');
  EXPECT_TRUE(spans.back().bold);

  std::string longTag = "<color=#" + std::string(300, 'a') + ">y";
  spans = ParseRichText(longTag);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].text, longTag);
}

}  // namespace
