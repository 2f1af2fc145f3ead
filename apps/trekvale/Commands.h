#pragma once
// What the player types under the text view:
//   N              taps object N: a world object through the camera, an
//                  interface button or switch through the pointer events
//                  (pressed and released over two frames)
//   drag N DX DY   presses object N at its tap point, moves the pointer
//                  DX, DY world units over several frames and lets go
//   look           lists the named objects drawn in view, where they are
//                  in world units and their tints
//   tap X Y        taps the world point X, Y (through the tap camera)
//   drag X1 Y1 X2 Y2 [S]
//                  presses at X1, Y1, moves to X2, Y2 (over S seconds, else
//                  over several frames) and lets go
//   hold X Y S     presses at X, Y, keeps the finger down S seconds and
//                  lets go
//   drag DX DY     drags the city: presses on a free spot of it (where no
//                  place or button is), moves DX, DY world units over
//                  several frames and lets go; on the globe it turns the
//                  globe from the middle of the screen, lifting the finger
//                  with its last move, so a quick drag leaves it spinning
//   pinch F        pinches the city (or zooms the globe) with two fingers
//                  about the middle of
//                  the screen, their distance growing (or shrinking) F
//                  times over several frames
//   type TEXT      types TEXT into the selected text field and presses
//                  Return (tap a field first to select it)
//   push ROUTE     a push message carrying ROUTE arrives through the
//                  platform and the player opens it: the game follows the
//                  route ("OPEN_POPUP_SCENE;JobNewsPopup" opens the older
//                  newspaper)
//   key K          presses the key K (a letter, escape, return, backspace
//                  or space)
//   back           presses the back key
//   wait N         lets N seconds pass (up to 3600)
//   quit           ends
// The screen is shown again once a command has had its effect: after a
// press, a key or a typed text the game runs on until the screen settles
// (at most a second), after `wait N` for just those N seconds.
#include <functional>
#include <optional>
#include <string>

#include "TextView.h"
#include "engine/Input.h"

namespace trekvale {

class Commands {
 public:
  static constexpr const char* kHelp =
      "Type a number to tap it, drag N DX DY, look, tap X Y, drag X1 Y1 X2 Y2 [S], hold X Y S "
      "(world units; S seconds, up to 60), drag DX DY (the city or globe), pinch F (0.1 to 4), "
      "type TEXT, "
      "push ROUTE, key K (a letter, escape, return, backspace or space), back, wait N (seconds, up "
      "to 3600) or quit.";
  static constexpr double kMaxWait = 3600;
  // The farthest a drag goes on each axis, in world units.
  static constexpr double kMaxDrag = 10000;
  // The farthest a world point of tap, drag or hold lies from the origin
  // on each axis.
  static constexpr double kMaxCoordinate = 10000;
  // The longest a hold or a timed drag lasts, in seconds.
  static constexpr double kMaxPress = 60;
  // A tap's press and release land in separate frames; the release is
  // where "Clicked" is sent.
  static constexpr int kTapFrames = 2;
  static constexpr int kBackFrames = 1;
  // A drag's moves, each in a frame of its own between the press and the
  // release.
  static constexpr int kDragSteps = 8;
  // The fingers' distance may shrink or grow so many times: at most 4, the
  // fingers stay on the screen.
  static constexpr double kMinPinch = 0.1;
  static constexpr double kMaxPinch = 4;
  // A pinch starts with the fingers this part of the screen's width apart.
  static constexpr float kPinchSpan = 0.25f;
  // The typed text and the Return land in one frame.
  static constexpr int kTypeFrames = 1;
  static constexpr int kKeyFrames = 1;
  // A pushed route is followed over a few frames before the screen shows.
  static constexpr int kPushFrames = 2;
  static constexpr const char* kPushTitle = "Trekvale";

  // A push message carrying `route` arrives through the platform stand-in
  // and the player opens it, so the game follows the route; false when the
  // game does not follow it.
  static bool Push(const std::string& route);
  // The key of that name, letters in either case; none for another name.
  static std::optional<engine::KeyCode> KeyNamed(const std::string& name);

  // How the world moves on while a command takes effect: the program runs
  // the game's clock (or its real-time loop), tests step a virtual clock.
  struct Driver {
    std::function<void(int frames)> frames;
    std::function<void(double seconds)> wait;
    // Lets the game run on until the screen settles after the input; none
    // runs no further.
    std::function<void()> settle = nullptr;
  };

  Commands(TextView& view, Driver driver) : view_(view), driver_(std::move(driver)) {}

  // Runs one typed line; false once the player has quit.
  bool Run(const std::string& line);

 private:
  // The object numbered so on the screen shown, with its screen point;
  // prints why not and gives none when there is no such object to aim at.
  std::optional<Tappable> Target(long long number);
  void Tap(long long number);
  void Drag(long long number, double dx, double dy);
  void Look();
  // The screen point of a world point a finger can reach; prints why not
  // and gives none when there is no camera or the point is off the screen.
  std::optional<engine::Vector2> Reach(engine::Vector2 world);
  void TapAt(engine::Vector2 world);
  // seconds < 0: over kDragSteps frames.
  void DragAt(engine::Vector2 from, engine::Vector2 to, double seconds);
  void Hold(engine::Vector2 at, double seconds);
  void DragCity(engine::Vector2 shift);
  void DragGlobe(engine::Vector2 shift);
  void Pinch(double factor);
  void Type(const std::string& text);
  void Answer(const std::string& text);
  void PushRoute(const std::string& route);
  void Key(const std::string& name);
  // Lets the game settle after the input unless told not to, then shows the
  // screen unless the command already printed it unchanged.
  void ShowAfter(long printsBefore, bool settle = true);

  TextView& view_;
  Driver driver_;
};

}  // namespace trekvale
