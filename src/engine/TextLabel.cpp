/*
 * Measures a label by parsing its text and laying it out through RichText on each call; nothing is
 * cached, so results follow the current fields.
 */
#include "engine/TextLabel.h"

#include <algorithm>

#include "engine/RichText.h"

namespace engine {

std::string TextLabel::ParsedText() const { return RichText::Strip(text, richText); }

float TextLabel::PreferredWidth() const {
  float widest = 0;
  // Width 0 turns wrapping off, so lines end only at line breaks.
  for (const auto& line : RichText::Layout(RichText::Parse(text, fontSize, richText), 0))
    widest = std::max(widest, line.width);
  return widest;
}

float TextLabel::PreferredHeight(float width) const {
  float height = 0;
  for (const auto& line : RichText::Layout(RichText::Parse(text, fontSize, richText), width))
    height += line.height;
  return height;
}

int TextLabel::LineCount(float width) const {
  return static_cast<int>(
      RichText::Layout(RichText::Parse(text, fontSize, richText), width).size());
}

}  // namespace engine
