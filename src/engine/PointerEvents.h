#pragma once
// The world's pointer-event pass over interface rectangles. Each frame,
// after the Start pass, the primary pointer is hit-tested against the
// raycast targets under enabled canvases (an enabled UIImage with
// raycastTarget, or an enabled UIButton, on an object with a RectTransform),
// topmost first: the higher canvas sortingOrder, then the later object in
// the hierarchy. The pointer is a finger: it is over something only while
// it is down.
//
// In a frame: enter/exit as the finger lands on or moves onto or off a
// target, then down on a press, then on a release up to the object pressed,
// a click when it is released over the same click handler it went down on,
// and exit as the finger lifts. Each event goes to the first object from
// the hit upwards with an enabled component implementing its interface, and
// there to every such component.
//
// Hit tests run only in frames with a press, a release or a move while
// held, so a frame without touches costs nothing.
#include <array>
#include <optional>
#include <vector>

#include "engine/Camera.h"
#include "engine/EventSystems.h"
#include "engine/GameObject.h"

namespace engine {

class RectTransform;

class PointerEventSystem {
 public:
  // Called by the world once a frame.
  void Dispatch();

  // The raycast targets under a screen point, topmost first.
  static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);
  // The topmost one, or null.
  static GameObject* Raycast(Vector2 screenPoint);
  // The rectangle's corners on the screen in pixels (0 bottom-left, 1
  // top-left, 2 top-right, 3 bottom-right) as its canvas shows them; none
  // when it is under no enabled canvas or its canvas has no camera to
  // show it through.
  static std::optional<std::array<Vector2, 4>> ScreenCorners(const RectTransform& rect);
  // Where a world point shows on the screen, seen the way the canvas over
  // `element` shows its rectangles; none as above.
  static std::optional<Vector2> CanvasToScreenPoint(const GameObject& element,
                                                    const Vector3& world);
  // Carries a raycast target that is enabled on an active object.
  static bool IsRaycastTarget(const GameObject& go);

  // The first object from `from` upwards with an enabled component that
  // implements I; null when there is none.
  template <class I>
  static GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
      if (Implements<I>(*t->gameObject())) return t->gameObject();
    return nullptr;
  }
  template <class I>
  static bool Implements(const GameObject& go) {
    for (auto& c : go.components())
      if (dynamic_cast<I*>(c.get()) && Eligible(c.get())) return true;
    return false;
  }

  // The object the pressed finger went down on, while it is down.
  GameObject* pressed() const { return pressed_.get(); }
  // The object that had the last enter, while the finger is over it.
  GameObject* hovered() const { return hovered_.get(); }

 private:
  static bool Eligible(Component* c);
  void Hover(GameObject* hit, PointerEventData& data);

  Ref<GameObject> pressed_;
  Ref<GameObject> hovered_;
  bool pressing_ = false;
  Vector2 lastPosition_{0, 0};
};

}  // namespace engine
