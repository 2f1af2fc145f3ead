#pragma once
// A text label: what a screen shows in words, world-space or on a canvas.
// Nothing is drawn; tests and the text view read the text. Markup and the
// measurement rule are those of RichText (see RichText.h).
#include <string>

#include "engine/Renderer.h"

namespace engine {

class TextLabel : public ColoredRenderer {
 public:
  std::string text;
  float fontSize = 36;
  bool richText = true;
  // False for labels on a screen-space canvas.
  bool worldSpace = true;

  // The text as shown: markup removed (when richText is on).
  std::string ParsedText() const;
  // The widest line with no wrapping, in the units of fontSize.
  float PreferredWidth() const;
  // The height of all lines wrapped at width (0 or less: no wrapping).
  float PreferredHeight(float width = 0) const;
  int LineCount(float width = 0) const;
};

}  // namespace engine
