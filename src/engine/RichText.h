#pragma once
// Rich-text markup of labels: tags are stripped from what is shown, size
// tags change the size of the characters after them, and a simple
// measurement rule stands in for font metrics.
//
// Markup:
// - Known tags (b, i, u, s, color, #rrggbb, alpha, size, font, sprite, link,
//   align, mark, sub, sup, ... see RichText.cpp) are removed. A '<' that does
//   not open a known tag, or a size tag with a value that does not parse,
//   is shown as written.
// - <br> is a line break; <noparse>...</noparse> shows its content as written.
// - <size=80%> and <size=1.5em> are relative to the label's font size,
//   <size=+10> / <size=-5> add to it, <size=40> (or 40px) is absolute;
//   </size> returns to the size before the last size tag.
//
// Measurement rule (units of the font size):
// - every code point, space included, advances 0.5 x its font size;
// - a line is 1.2 x the largest font size on it high; an empty line takes
//   the size in effect where it stands;
// - wrapping at a width breaks after the last space that fits; a word
//   longer than the width is broken between characters; spaces at the end
//   of a line do not count towards its width;
// - a width of 0 or less means no wrapping; empty text has no lines.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RichText {
 public:
  static constexpr float kAdvance = 0.5f;
  static constexpr float kLineHeight = 1.2f;

  struct Glyph {
    char32_t codepoint = 0;  // '\n' for a line break
    float size = 0;
  };
  struct Line {
    float width = 0;
    float height = 0;
  };

  // The characters shown, each with its font size.
  static std::vector<Glyph> Parse(std::string_view text, float fontSize, bool richText = true);
  // The shown text as UTF-8, markup removed.
  static std::string Strip(std::string_view text, bool richText = true);
  // Lines after wrapping at maxWidth (0 or less: no wrapping).
  static std::vector<Line> Layout(const std::vector<Glyph>& glyphs, float maxWidth);
};

}  // namespace engine
