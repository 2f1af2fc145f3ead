#pragma once
// Anything drawn: it has a draw order within its sorting layer and can be
// switched off. Nothing is drawn here; the text view and tests read it.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  // Visible: enabled on an active object.
  bool isVisible() const { return isActiveAndEnabled(); }
};

// A renderer with a tint that faders and colour tweens change.
class ColoredRenderer : public Renderer {
 public:
  virtual Color color() const { return color_; }
  virtual void set_color(const Color& c) { color_ = c; }
  float alpha() const { return color().a; }
  void set_alpha(float a) { set_color(color().WithAlpha(a)); }

 protected:
  Color color_;
};

}  // namespace engine
