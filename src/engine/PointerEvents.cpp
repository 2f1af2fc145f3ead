/*
 * Turns the primary button's state into enter, exit, down, up and click calls on components.
 * Dispatch drives it: it raycasts at the pointer, lets Hover settle exit and enter, then looks
 * upwards from the hit or pressed object for a handler and passes that to Send. RaycastAll filters
 * the world's objects by target, canvas group and screen quad before it sorts them. What is
 * pressed and hovered is kept between frames as Refs.
 */
#include "engine/PointerEvents.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/World.h"

namespace engine {
namespace {

// The enabled canvas that shows an object: its nearest canvas, when that
// one is enabled.
Canvas* ShowingCanvas(const GameObject& go) {
  Canvas* c = go.GetComponentInParent<Canvas>();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

// Twice the signed area of the triangle a, b, p: positive when p is left of the line from a to b,
// negative on its right, zero on it. With a (0,0), b (2,0) and p (0,1) it is 2 * 1 - 0 * 0 = 2.
float Cross(Vector2 a, Vector2 b, Vector2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Inside the convex quad, edges included, whichever way it winds; a quad
// with no area holds nothing.
bool InQuad(const std::array<Vector2, 4>& q, Vector2 p) {
  // Two triangles on the diagonal from corner 0 to corner 2 add up to twice the quad's signed
  // area, whose sign is the winding. Corners (0,0), (0,1), (2,1), (2,0) give -2 - 2 = -4, so there
  // a positive side value means outside.
  const float area = Cross(q[0], q[1], q[2]) + Cross(q[0], q[2], q[3]);
  if (area == 0) return false;
  for (int i = 0; i < 4; ++i) {
    const float side = Cross(q[i], q[(i + 1) % 4], p);
    if ((area > 0 && side < 0) || (area < 0 && side > 0)) return false;
  }
  return true;
}

// Where an object stands in the draw order of the hierarchy: its root's
// creation, then the sibling index at every level. A later path is drawn
// later, so it is on top.
std::vector<int> HierarchyPath(const GameObject& go) {
  std::vector<int> path;
  Transform* t = go.transform();
  for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
  path.push_back(t->gameObject()->GetInstanceID());
  // Root first is the order the vector comparison needs. A parent's path is a prefix of its
  // child's, so {7, 0} sorts before {7, 0, 2} and the child counts as drawn later.
  std::reverse(path.begin(), path.end());
  return path;
}

// The handlers are collected before the first call, because a handler may change the target's
// components while the calls go on. Each one is looked at again right before its turn, so one that
// an earlier handler disabled is passed over.
template <class I, class Fn>
void Send(GameObject* target, Fn call) {
  if (!target) return;
  std::vector<Ref<Component>> handlers;
  for (auto& c : target->components())
    if (dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
  for (auto& ref : handlers) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    World::Current().Guard(c, "a pointer event", [&] { call(*dynamic_cast<I*>(c)); });
  }
}

// The object enter and exit go to: the first one upwards that takes
// either, so moving between the parts of one button is no news.
GameObject* HoverTarget(GameObject* hit) {
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (PointerEventSystem::Implements<IPointerEnterHandler>(*go) ||
        PointerEventSystem::Implements<IPointerExitHandler>(*go))
      return go;
  }
  return nullptr;
}

}  // namespace

// Implements asks this, so a component that is being destroyed no longer makes its object a
// handler and FindHandler goes on upwards.
bool PointerEventSystem::Eligible(Component* c) {
  return !c->destroying() && c->isActiveAndEnabled();
}

bool PointerEventSystem::IsRaycastTarget(const GameObject& go) {
  if (!go.alive() || !go.activeInHierarchy() || !go.GetComponent<RectTransform>()) return false;
  for (UIImage* image : go.GetComponents<UIImage>())
    if (image->raycastTarget && image->isActiveAndEnabled()) return true;
  for (UIButton* button : go.GetComponents<UIButton>())
    if (button->isActiveAndEnabled()) return true;
  return false;
}

std::optional<Vector2> PointerEventSystem::CanvasToScreenPoint(const GameObject& element,
                                                               const Vector3& world) {
  Canvas* canvas = ShowingCanvas(element);
  if (!canvas) return std::nullopt;
  const Camera* cam = nullptr;
  if (canvas->renderMode == Canvas::RenderMode::ScreenSpaceCamera) {
    cam = canvas->worldCamera.get();  // none: shown as an overlay
  } else if (canvas->renderMode == Canvas::RenderMode::WorldSpace) {
    // A world-space canvas falls back to the main camera and shows nowhere without one, whereas a
    // camera canvas without a camera goes on as an overlay.
    cam = canvas->worldCamera ? canvas->worldCamera.get() : Camera::main();
    if (!cam) return std::nullopt;
  }
  // An overlay's world x and y are taken as screen pixels as they are.
  if (!cam) return Vector2(world.x, world.y);
  const Vector3 p = cam->WorldToScreenPoint(world);
  if (p.z < 0) return std::nullopt;  // behind the camera
  return Vector2(p.x, p.y);
}

std::optional<std::array<Vector2, 4>> PointerEventSystem::ScreenCorners(const RectTransform& rect) {
  if (!rect.gameObject()) return std::nullopt;
  std::array<Vector2, 4> out;
  const auto corners = rect.GetWorldCorners();
  for (int i = 0; i < 4; ++i) {
    auto p = CanvasToScreenPoint(*rect.gameObject(), corners[i]);
    // One corner behind the camera drops the whole rectangle, so it takes no hits at all.
    if (!p) return std::nullopt;
    out[i] = *p;
  }
  return out;
}

std::vector<GameObject*> PointerEventSystem::RaycastAll(Vector2 screenPoint) {
  struct Hit {
    GameObject* go;
    int sortingOrder;
    std::vector<int> path;
  };
  std::vector<Hit> hits;
  for (auto& o : World::Current().objects()) {
    GameObject* go = o.get();
    if (!IsRaycastTarget(*go) || !CanvasGroup::BlocksRaycastsInHierarchy(go)) continue;
    auto corners = ScreenCorners(*go->GetComponent<RectTransform>());
    if (!corners || !InQuad(*corners, screenPoint)) continue;
    // ShowingCanvas cannot be null here: ScreenCorners has just found its four points through the
    // same canvas.
    hits.push_back({go, ShowingCanvas(*go)->sortingOrder, HierarchyPath(*go)});
  }
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    // Both keys sort downwards. Order 5 comes before order 0 whatever the paths; at equal order
    // {7, 2} comes before {7, 1}.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.path > b.path;
  });
  std::vector<GameObject*> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.go);
  return out;
}

GameObject* PointerEventSystem::Raycast(Vector2 screenPoint) {
  auto all = RaycastAll(screenPoint);
  return all.empty() ? nullptr : all.front();
}

void PointerEventSystem::Hover(GameObject* hit, PointerEventData& data) {
  GameObject* target = HoverTarget(hit);
  if (target == hovered_.get()) return;
  GameObject* old = hovered_.get();
  // Set before the messages go out, so a handler that asks hovered() gets the new target during
  // the exit as well.
  hovered_ = target;
  Send<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  Send<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void PointerEventSystem::Dispatch() {
  const InputSystem& input = World::Current().input();
  const bool down = input.GetMouseButtonDown(0);
  const bool up = input.GetMouseButtonUp(0);
  const Vector2 position(input.mousePosition());
  // Movement counts only during a press; lastPosition_ then holds the position last handled, at
  // first that of the press itself.
  const bool moved = pressing_ && position != lastPosition_;
  if (!down && !up && !moved) return;
  lastPosition_ = position;

  GameObject* hit = Raycast(position);
  Ref<GameObject> hitRef(hit);
  PointerEventData data;
  data.position = position;
  data.pointerEnter = hit;
  data.pointerPress = pressed_.get();

  if (down) {
    pressing_ = true;
    pressed_ = hit;
    data.pointerPress = hit;
    Hover(hit, data);
    if (GameObject* h = FindHandler<IPointerDownHandler>(hitRef.get()))
      Send<IPointerDownHandler>(h, [&](IPointerDownHandler& x) { x.OnPointerDown(data); });
  } else if (!up) {
    // Only a held move comes here. A release frame sends no enter for what the finger has just
    // reached, only the exit at the end.
    Hover(hit, data);
  }
  // A press and a release in the same frame go on past this line, so down, up, click and exit can
  // all go out in one call. A release without a press stops here.
  if (!up || !pressing_) return;

  pressing_ = false;
  GameObject* pressed = pressed_.get();
  // Cleared before up and click go out: pressed() is already null in their handlers, while
  // pointerPress still names the object.
  pressed_.reset();
  data.pointerPress = pressed;
  if (GameObject* h = FindHandler<IPointerUpHandler>(pressed))
    Send<IPointerUpHandler>(h, [&](IPointerUpHandler& x) { x.OnPointerUp(data); });
  // A click only where the press began: sliding off a button and letting
  // go elsewhere is no click.
  GameObject* clickPressed = FindHandler<IPointerClickHandler>(pressed);
  // The click handlers are compared, not the objects hit, so a press on a button's label and a
  // release on its icon still click when both lead up to the same handler.
  if (clickPressed && clickPressed == FindHandler<IPointerClickHandler>(hitRef.get()))
    Send<IPointerClickHandler>(clickPressed,
                               [&](IPointerClickHandler& x) { x.OnPointerClick(data); });
  // The finger has left the screen.
  Hover(nullptr, data);
}

}  // namespace engine
