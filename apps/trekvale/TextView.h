#pragma once
// The program's screen as plain text: the active scene, the open popups, the
// visible labels and the objects a tap would reach, numbered. Printed only
// when the text changes, so a quiet screen stays quiet.
#include <ostream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"

namespace engine {
class Camera;
}

namespace trekvale {

// One numbered object: what a typed number taps.
struct Tappable {
  engine::Ref<engine::GameObject> object;
  engine::Ref<engine::Collider2D> collider;
  std::string name;
  // The visible label texts on it or its children, in draw order.
  std::vector<std::string> texts;
};

struct Screen {
  std::string text;  // without the prompt
  std::vector<Tappable> tappables;
};

class TextView {
 public:
  static constexpr const char* kPrompt = ">";
  static constexpr const char* kIgnoreRaycast = "Ignore Raycast";

  explicit TextView(std::ostream& out) : out_(out) {}

  // The screen of the current world as it is now.
  static Screen Capture();
  // The camera taps go through: the main camera, else the rig's
  // orthographic one; null when there is none.
  static engine::Camera* TapCamera();
  // The world point a tap on that collider aims at: its centre.
  static engine::Vector3 TapPoint(const engine::Collider2D& collider);

  // Prints the screen when its text differs from the last one printed;
  // true when it printed.
  bool Refresh();
  // Prints the screen whatever was printed before.
  void Show();

  // The objects as numbered on the screen printed last.
  const std::vector<Tappable>& tappables() const { return shown_.tappables; }
  // How many screens have been printed.
  long prints() const { return prints_; }
  std::ostream& out() { return out_; }

 private:
  void Print(Screen screen);

  std::ostream& out_;
  Screen shown_;
  long prints_ = 0;
};

}  // namespace trekvale
