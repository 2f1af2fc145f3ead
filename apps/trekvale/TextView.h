#pragma once
// The program's screen as plain text: the active scene, the open popups, the
// visible labels and the objects a tap would reach, numbered: world objects
// that answer "Clicked" and interface buttons and switches. Printed only
// when the text changes, so a quiet screen stays quiet.
//
// An object keeps its number while it is listed, and the list is in number
// order, so a walker moving or an answer flying in changes nothing printed.
// A new object takes the lowest number free; new ranked objects take one
// run of numbers in their rank order (a quiz's answers are 1 to 4 when
// those are free). A number freed by an
// object gone is taken again only once a screen without it was printed:
// the player may still type it from the screen before.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"

namespace engine {
class Camera;
class TextLabel;
}  // namespace engine

namespace trekvale {

// One numbered object: what a typed number taps.
struct Tappable {
  engine::Ref<engine::GameObject> object;
  // A world object is tapped through the camera at its collider's centre,
  // an interface one at the middle of its rectangle.
  engine::Ref<engine::Collider2D> collider;
  engine::Ref<engine::RectTransform> rect;
  std::string name;
  // The visible label texts on it or its children, in draw order.
  std::vector<std::string> texts;
  // What the describers said of it ("on", "40"), in the order they were
  // added.
  std::vector<std::string> states;
};

// Says what state an object is in, for its screen line; nothing when it has
// nothing to say of that object.
using Describer = std::function<std::optional<std::string>(const engine::GameObject&)>;

// Lines a game puts under the scene line (a city's totals); none for no
// lines.
using Header = std::function<std::vector<std::string>()>;
// The name a numbered object is listed by in place of its object's name;
// an empty name leaves the object out; none leaves it as it is.
using Namer = std::function<std::optional<std::string>(const engine::GameObject&)>;

// Where a numbered object goes in the numbering: ranked objects come
// first, the lowest rank first (a quiz's answers are 1 to 4); none leaves
// it in reading order after them.
using Ranker = std::function<std::optional<int>(const engine::GameObject&)>;

// The text a label is shown with in place of its own, for a label whose
// text runs through values no one needs to read (a counter counting up);
// none leaves it as it is.
using Relabeler = std::function<std::optional<std::string>(const engine::TextLabel&)>;

// What a game adds to the plain screen.
struct ScreenExtras {
  std::vector<Describer> describers;
  std::vector<Header> headers;
  std::vector<Namer> namers;
  std::vector<Ranker> rankers;
  std::vector<Relabeler> relabelers;
};

// One object `look` lists: a named object drawn in view, where it is in
// world units as the tap camera sees it, and its tint.
struct Seen {
  std::string name;
  engine::Vector2 at;
  engine::Color tint;
  // A label's text, one line; empty for a picture.
  std::string text;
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

  // The screen of the current world as it is now, its numbered objects
  // described by the describers given, numbered in reading order with no
  // memory of earlier screens (autoplay's reach test).
  static Screen Capture(const std::vector<Describer>& describers = {});
  // The same with a game's header lines and names.
  static Screen Capture(const ScreenExtras& extras);
  // The camera taps go through: the main camera, else the rig's
  // orthographic one; null when there is none.
  static engine::Camera* TapCamera();
  // The world point a tap on that collider aims at: its centre, or for a
  // box whose centre is off the screen the middle of its part on it.
  static engine::Vector3 TapPoint(const engine::Collider2D& collider);
  // The screen point a tap on the object aims at, moved by worldShift in
  // world units first; none when there is no camera to see it through or
  // it is on neither a collider nor a shown rectangle any more.
  static std::optional<engine::Vector2> ScreenPoint(const Tappable& tappable,
                                                    engine::Vector2 worldShift = {0, 0});
  // Where a world point shows on the screen through the tap camera; none
  // without a camera.
  static std::optional<engine::Vector2> WorldToScreen(engine::Vector2 world);
  // The world point (at depth 0) under a screen point through the tap
  // camera; none without a camera or when its ray misses that plane.
  static std::optional<engine::Vector2> ScreenToWorld(engine::Vector2 screen);
  // The named objects drawn in view, top to bottom, then left to right;
  // none without a camera.
  static std::optional<std::vector<Seen>> Look();
  // Look's answer as the player reads it: a line an object, positions to
  // 0.1, tints as #RRGGBB (and AA when not opaque).
  static std::string LookText();

  // The text field that typed text goes to: an enabled one that is
  // selected; null when none is.
  static engine::GameObject* SelectedTextField();

  // Adds a describer; each numbered object's line shows what the
  // describers say of it in brackets. An object a describer speaks of is
  // numbered when a press would reach it, even if a tap does nothing there
  // (a slider's knob is dragged).
  void AddDescriber(Describer describer) { extras_.describers.push_back(std::move(describer)); }
  void AddHeader(Header header) { extras_.headers.push_back(std::move(header)); }
  void AddNamer(Namer namer) { extras_.namers.push_back(std::move(namer)); }
  void AddRanker(Ranker ranker) { extras_.rankers.push_back(std::move(ranker)); }
  void AddRelabeler(Relabeler relabeler) { extras_.relabelers.push_back(std::move(relabeler)); }
  const ScreenExtras& extras() const { return extras_; }

  // Prints the screen when its text differs from the last one printed;
  // true when it printed.
  bool Refresh();
  // Prints the screen whatever was printed before.
  void Show();

  // The objects as numbered on the screen printed last, number N at N - 1;
  // a number not in use holds an empty entry.
  const std::vector<Tappable>& tappables() const { return shown_.tappables; }
  // How many screens have been printed.
  long prints() const { return prints_; }
  std::ostream& out() { return out_; }

 private:
  // The objects listed now: ranked ones first (counted into rankedCount
  // when given), then in reading order.
  static std::vector<Tappable> Find(const ScreenExtras& extras, size_t* rankedCount);
  // The screen of objects at their numbers (an empty entry for a number
  // not in use).
  static Screen Compose(std::vector<Tappable> numbered, const ScreenExtras& extras);
  // Gives each object found its number, keeping the ones it had; the
  // first `ranked` were placed by rankers.
  std::vector<Tappable> Number(std::vector<Tappable> found, size_t ranked);
  Screen Now();
  void Print(Screen screen);

  std::ostream& out_;
  ScreenExtras extras_;
  Screen shown_;
  // The object holding each number, number N at N - 1.
  std::vector<engine::Ref<engine::GameObject>> numbers_;
  // The numbers the last printed screen showed.
  std::vector<bool> printed_;
  long prints_ = 0;
};

}  // namespace trekvale
