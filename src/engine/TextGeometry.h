#pragma once
// The character quads of a label, laid out by the measurement rule of
// RichText (each character 0.5 x its size wide, lines 1.2 x their largest
// size high, breaking only at line breaks). Effects that bend or move single
// characters change the vertices kept here; nothing else reads the label's
// text differently.
//
// Layout, in the label's local units: the first line's top at y = 0, lines
// going down, every line starting at x = 0. A character of size f on a line
// whose largest size is F has its baseline 0.9 x F below the line's top, its
// top 0.8 x f above the baseline and its bottom 0.2 x f below it. Spaces and
// line breaks take room but have no quad.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"

namespace engine {

struct CharacterQuad {
  char32_t codepoint = 0;
  int index = 0;  // among the shown characters, spaces and breaks included
  float baseline = 0;
  float top = 0;
  float bottom = 0;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> vertices{};
};

class TextGeometry : public Component {
 public:
  static constexpr float kBaseline = 0.9f;
  static constexpr float kAscent = 0.8f;
  static constexpr float kDescent = 0.2f;

  // The geometry on the label's object, added when there is none.
  static TextGeometry* Of(TextLabel* label);
  // The quads of a text, without a label.
  static std::vector<CharacterQuad> Layout(std::string_view text, float fontSize,
                                           bool richText = true);

  Ref<TextLabel> label;

  // Lays the label's text out again; changed vertices are lost.
  void Rebuild();
  // True until the next rebuild when asked, or when the label's text, size
  // or markup switch differ from those of the last rebuild.
  bool changed() const;
  void MarkChanged() { forced_ = true; }

  std::vector<CharacterQuad>& characters() { return characters_; }
  const std::vector<CharacterQuad>& characters() const { return characters_; }
  // The horizontal extent of the laid-out quads (0, 0 without any).
  float minX() const { return minX_; }
  float maxX() const { return maxX_; }

 private:
  std::vector<CharacterQuad> characters_;
  float minX_ = 0, maxX_ = 0;
  bool built_ = false;
  bool forced_ = false;
  std::string builtText_;
  float builtSize_ = 0;
  bool builtRich_ = true;
};

}  // namespace engine
