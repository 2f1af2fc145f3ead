#pragma once
// A text label: what a screen shows in words, world-space or on a canvas.
// Nothing is drawn; tests and the text view read the text.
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
};

}  // namespace engine
