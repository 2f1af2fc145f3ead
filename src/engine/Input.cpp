/*
 * Queues injected pointer, touch, key and text events and turns them into the state the getters
 * read. The injecting methods only append to queue_; BeginFrame drops the previous frame's edges,
 * keys and text, then applies events from the front until one has to wait for a later frame. The
 * static Input calls forward to the current world's input system, so their answers depend on which
 * world that is.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

namespace {
// Event is a private nested type that this free function cannot name, so the members pass it in as
// E.
template <class E, class K>
E Make(K kind, glm::vec2 pos = {0, 0}, int finger = 0) {
  E e;
  e.kind = kind;
  e.pos = pos;
  e.finger = finger;
  return e;
}
}  // namespace

void InputSystem::PointerDown(glm::vec2 pos) { queue_.push_back(Make<Event>(Kind::Down, pos)); }
void InputSystem::PointerMove(glm::vec2 pos) { queue_.push_back(Make<Event>(Kind::Move, pos)); }
void InputSystem::PointerUp(glm::vec2 pos) { queue_.push_back(Make<Event>(Kind::Up, pos)); }
void InputSystem::TouchBegin(int f, glm::vec2 pos) {
  queue_.push_back(Make<Event>(Kind::TBegin, pos, f));
}
void InputSystem::TouchMove(int f, glm::vec2 pos) {
  queue_.push_back(Make<Event>(Kind::TMove, pos, f));
}
void InputSystem::TouchEnd(int f, glm::vec2 pos) {
  queue_.push_back(Make<Event>(Kind::TEnd, pos, f));
}
void InputSystem::PressKey(KeyCode key) {
  Event e = Make<Event>(Kind::Key);
  e.key = key;
  queue_.push_back(e);
}
void InputSystem::TypeText(const std::string& utf8) {
  Event e = Make<Event>(Kind::Text);
  e.text = utf8;
  queue_.push_back(e);
}

void InputSystem::BeginFrame() {
  // held_ and position_ are not reset: they last until an event changes them.
  down_ = up_ = false;
  keys_.clear();
  typed_.clear();
  // Ended touches leave; the rest stand still unless moved this frame.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  // A down and an up of the same press must land in different frames, so
  // stop taking events at the second pointer edge or touch phase change.
  bool pointerEdge = false;
  std::vector<int> fingersChanged;
  while (!queue_.empty()) {
    Event& e = queue_.front();
    bool isPointerEdge = e.kind == Kind::Down || e.kind == Kind::Up;
    bool isTouch = e.kind == Kind::TBegin || e.kind == Kind::TEnd || e.kind == Kind::TMove;
    // Breaking before the pop keeps this event at the front and all later ones behind it, so order
    // holds across kinds. Down, Up and Key queued together give Down in one frame, then Up and Key
    // in the next.
    if (isPointerEdge && pointerEdge) break;
    if (isTouch &&
        std::find(fingersChanged.begin(), fingersChanged.end(), e.finger) != fingersChanged.end())
      break;
    switch (e.kind) {
      case Kind::Down:
        down_ = held_ = true;
        position_ = e.pos;
        pointerEdge = true;
        break;
      case Kind::Move:
        position_ = e.pos;
        break;
      case Kind::Up:
        up_ = true;
        held_ = false;
        position_ = e.pos;
        pointerEdge = true;
        break;
      case Kind::TBegin: {
        Touch t;
        t.fingerId = e.finger;
        t.position = e.pos;
        // The phase stays at its default, Began, because the loop that sets Stationary has already
        // run.
        touches_.push_back(t);
        break;
      }
      case Kind::TMove:
      case Kind::TEnd:
        for (auto& t : touches_) {
          if (t.fingerId != e.finger) continue;
          // Taken before position is overwritten: a move from (10, 10) to (14, 10) gives (4, 0). A
          // finger with no listed touch changes nothing.
          t.deltaPosition = e.pos - t.position;
          t.position = e.pos;
          t.phase = e.kind == Kind::TEnd ? TouchPhase::Ended : TouchPhase::Moved;
        }
        break;
      case Kind::Key:
        keys_.push_back(e.key);
        break;
      case Kind::Text:
        typed_ += e.text;
        break;
    }
    if (isTouch) fingersChanged.push_back(e.finger);
    // e refers to the front element, so the pop must follow its last use.
    queue_.pop_front();
  }
}

bool InputSystem::GetKeyDown(KeyCode k) const {
  return std::find(keys_.begin(), keys_.end(), k) != keys_.end();
}

bool Input::GetMouseButtonDown(int b) { return World::Current().input().GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return World::Current().input().GetMouseButtonUp(b); }
bool Input::GetMouseButton(int b) { return World::Current().input().GetMouseButton(b); }
glm::vec3 Input::mousePosition() { return World::Current().input().mousePosition(); }
int Input::touchCount() { return World::Current().input().touchCount(); }
// Returns a copy, which outlasts the next BeginFrame; an index out of range throws from
// vector::at.
Touch Input::GetTouch(int i) { return World::Current().input().GetTouch(i); }
bool Input::GetKeyDown(KeyCode k) { return World::Current().input().GetKeyDown(k); }
std::string Input::inputString() { return World::Current().input().inputString(); }

}  // namespace engine
