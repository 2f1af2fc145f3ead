#pragma once
// Input: pointer, touches, the back key and typed text. Drivers (tests, the
// text view, autoplay) inject events; they take effect at the input phase of
// the next frame, so a down is seen for exactly one frame.
#include <deque>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0, 0};
  glm::vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

// Letter keys come after the editing keys, digit keys after the letters.
enum class KeyCode {
  Escape,
  Return,
  Backspace,
  Space,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9
};

class InputSystem {
 public:
  // Injection (screen pixels, origin bottom-left).
  void PointerDown(glm::vec2 pos);
  void PointerMove(glm::vec2 pos);
  void PointerUp(glm::vec2 pos);
  // One finger per id; moves and ends apply in the order given.
  void TouchBegin(int finger, glm::vec2 pos);
  void TouchMove(int finger, glm::vec2 pos);
  void TouchEnd(int finger, glm::vec2 pos);
  void PressKey(KeyCode key);
  void PressBack() { PressKey(KeyCode::Escape); }
  void TypeText(const std::string& utf8);

  // Called by the world at the start of each frame.
  void BeginFrame();

  // Reading, as the game does.
  bool GetMouseButtonDown(int button) const { return button == 0 && down_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && up_; }
  bool GetMouseButton(int button) const { return button == 0 && held_; }
  glm::vec3 mousePosition() const { return {position_.x, position_.y, 0}; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_.at(i); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetKeyDown(KeyCode k) const;
  bool GetKey(KeyCode k) const { return GetKeyDown(k); }
  const std::string& inputString() const { return typed_; }
  bool anyKeyDown() const { return down_ || !keys_.empty() || !typed_.empty(); }
  bool touchSupported = true;
  bool multiTouchEnabled = true;

 private:
  enum class Kind { Down, Move, Up, TBegin, TMove, TEnd, Key, Text };
  struct Event {
    Kind kind = Kind::Down;
    glm::vec2 pos{0, 0};
    int finger = 0;
    KeyCode key = KeyCode::Escape;
    std::string text;
  };
  std::deque<Event> queue_;
  bool down_ = false, up_ = false, held_ = false;
  glm::vec2 position_{0, 0};
  std::vector<Touch> touches_;
  std::vector<KeyCode> keys_;
  std::string typed_;
};

// The static-looking calls the game uses.
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  static glm::vec3 mousePosition();
  static int touchCount();
  static Touch GetTouch(int i);
  static bool GetKeyDown(KeyCode k);
  static std::string inputString();
};

}  // namespace engine
