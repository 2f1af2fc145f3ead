/*
 * Reading and setting a position both start from Measure, which gives the two rectangles as boxes
 * in the viewport's local space. From these comes the hidden length, content size less viewport
 * size, and a position is a fraction of it. Nothing is cached, so each call works from where the
 * content is now.
 */
#include "engine/ScrollRect.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/GameObject.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

bool ScrollRect::Measure(Bounds& view, Bounds& contentBounds) const {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return false;
  const Rect r = v->rect();
  view = {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
  bool first = true;
  // All corners are converted because content turned relative to the viewport needs the box around
  // them. The first corner seeds the box; starting from zero would wrongly take in the origin.
  for (const Vector3& corner : c->GetWorldCorners()) {
    const Vector3 local = v->transform()->InverseTransformPoint(corner);
    const Vector2 p(local.x, local.y);
    contentBounds.min = first ? p : glm::min(contentBounds.min, p);
    contentBounds.max = first ? p : glm::max(contentBounds.max, p);
    first = false;
  }
  return true;
}

float ScrollRect::NormalizedPosition(RectTransform::Axis axis) const {
  Bounds view, bounds;
  if (!Measure(view, bounds)) return 0;
  const int i = static_cast<int>(axis);
  const float hidden = (bounds.max[i] - bounds.min[i]) - (view.max[i] - view.min[i]);
  // With nothing hidden there is no length to divide by, so the answer is one end or the other.
  if (hidden <= 0) return view.min[i] > bounds.min[i] ? 1.0f : 0.0f;
  return (view.min[i] - bounds.min[i]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, RectTransform::Axis axis) {
  Bounds view, bounds;
  if (!Measure(view, bounds)) return;
  const int i = static_cast<int>(axis);
  const float hidden = (bounds.max[i] - bounds.min[i]) - (view.max[i] - view.min[i]);
  // View 0..100 and content -50..250 hide 200; value 1 gives 0 - 200 + 50 = -150, so the content
  // ends at -200..100 with the right edges meeting.
  const float shift = view.min[i] - value * hidden - bounds.min[i];
  if (shift == 0) return;
  Vector3 local(0, 0, 0);
  local[i] = shift;
  // The shift is in the viewport's space; the content moves by it in the
  // world, whatever lies between the two.
  const Vector3 world =
      Vector3(viewRect()->transform()->localToWorldMatrix() * glm::vec4(local, 0));
  Transform* t = content->transform();
  t->set_position(t->position() + world);
}

}  // namespace engine
