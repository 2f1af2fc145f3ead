#pragma once
// A text label: what a screen shows in words. Nothing is drawn; tests and
// the text view read the text.
#include <string>

#include "engine/Behaviour.h"

namespace engine {

class TextLabel : public Behaviour {
 public:
  std::string text;
};

}  // namespace engine
