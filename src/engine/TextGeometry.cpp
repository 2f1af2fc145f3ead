/*
 * Turns a label's text into one quad per visible character and remembers the text, size and markup
 * switch it used. Layout does the geometry without a label; Rebuild stores its result and the
 * horizontal extent, and changed compares the label with what was remembered, so a caller checks
 * changed before calling Rebuild.
 */
#include "engine/TextGeometry.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RichText.h"

namespace engine {

TextGeometry* TextGeometry::Of(TextLabel* label) {
  if (!label || !label->gameObject()) return nullptr;
  auto* geometry = label->gameObject()->GetComponent<TextGeometry>();
  if (!geometry) geometry = label->gameObject()->AddComponent<TextGeometry>();
  // A geometry already tied to a living label keeps it, even when asked for through another label
  // on the same object.
  if (!geometry->label) geometry->label = label;
  return geometry;
}

std::vector<CharacterQuad> TextGeometry::Layout(std::string_view text, float fontSize,
                                                bool richText) {
  const std::vector<RichText::Glyph> glyphs = RichText::Parse(text, fontSize, richText);
  std::vector<CharacterQuad> out;
  float lineTop = 0;
  size_t start = 0;
  while (start <= glyphs.size()) {
    size_t end = start;
    while (end < glyphs.size() && glyphs[end].codepoint != U'\n') ++end;
    float tallest = 0;
    for (size_t k = start; k < end; ++k) tallest = std::max(tallest, glyphs[k].size);
    // A blank line has no characters to measure, so its own line break gives the height.
    if (end == start && end < glyphs.size()) tallest = glyphs[end].size;
    // For "AB\nC" at size 10, A spans x 0 to 5 and B 5 to 10, with baseline -9, top -1 and bottom
    // -11; C starts again at x 0 with baseline -21.
    const float baseline = lineTop - kBaseline * tallest;
    float x = 0;
    for (size_t k = start; k < end; ++k) {
      const RichText::Glyph& g = glyphs[k];
      const float advance = RichText::kAdvance * g.size;
      if (g.codepoint != U' ' && g.codepoint != U'\t') {
        CharacterQuad q;
        q.codepoint = g.codepoint;
        q.index = static_cast<int>(k);
        q.baseline = baseline;
        q.top = baseline + kAscent * g.size;
        q.bottom = baseline - kDescent * g.size;
        q.vertices = {Vector3(x, q.bottom, 0), Vector3(x, q.top, 0), Vector3(x + advance, q.top, 0),
                      Vector3(x + advance, q.bottom, 0)};
        out.push_back(q);
      }
      x += advance;
    }
    lineTop -= RichText::kLineHeight * tallest;
    if (end >= glyphs.size()) break;
    start = end + 1;
  }
  return out;
}

void TextGeometry::Rebuild() {
  characters_.clear();
  minX_ = maxX_ = 0;
  // Set before the label check, so that without a label changed() settles to false.
  built_ = true;
  forced_ = false;
  if (!label) return;
  builtText_ = label->text;
  builtSize_ = label->fontSize;
  builtRich_ = label->richText;
  characters_ = Layout(builtText_, builtSize_, builtRich_);
  if (characters_.empty()) return;
  // Starts from the first quad and not from 0, since leading spaces move it: " A" at size 10 has
  // minX 5.
  minX_ = characters_.front().vertices[0].x;
  maxX_ = minX_;
  for (const CharacterQuad& q : characters_)
    for (const Vector3& v : q.vertices) {
      minX_ = std::min(minX_, v.x);
      maxX_ = std::max(maxX_, v.x);
    }
}

bool TextGeometry::changed() const {
  if (!built_ || forced_) return true;
  if (!label) return false;
  return label->text != builtText_ || label->fontSize != builtSize_ ||
         label->richText != builtRich_;
}

}  // namespace engine
