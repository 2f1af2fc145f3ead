/*
 * Works out a rectangle from anchors, pivot and sizeDelta_ against the parent's rectangle. The
 * position is not stored here: it is the transform's localPosition, and anchoredPosition is its
 * distance from AnchorReference. rect() asks the parent's rect() in turn, so each call walks up
 * the chain and sees changes above it at once.
 */
#include "engine/RectTransform.h"

#include "engine/GameObject.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
  Transform* t = transform();
  if (!t || !t->parent()) return nullptr;
  return t->parent()->gameObject()->GetComponent<RectTransform>();
}

Vector2 RectTransform::ParentSize() const {
  RectTransform* p = parentRect();
  // Without a parent rectangle the anchors add nothing, and rect() has the size of sizeDelta_
  // alone.
  if (!p) return {0, 0};
  Rect r = p->rect();
  return {r.width, r.height};
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  Rect r = p ? p->rect() : Rect{};
  Vector2 origin{r.x, r.y};
  Vector2 size{r.width, r.height};
  // For a parent rect from -50 to 50 with anchors 0 and 1, a0 is -50 and a1 is 50; pivot 0.5 puts
  // the reference at 0.
  Vector2 a0 = origin + size * anchorMin_;
  Vector2 a1 = origin + size * anchorMax_;
  return a0 + (a1 - a0) * pivot_;
}

void RectTransform::set_anchorMin(const Vector2& v) {
  // Read before the change, because the reference point moves with the anchor. Writing it back
  // moves localPosition along with the reference; set_anchorMax and set_pivot do the same.
  Vector2 keep = anchoredPosition();
  anchorMin_ = v;
  set_anchoredPosition(keep);
}

void RectTransform::set_anchorMax(const Vector2& v) {
  Vector2 keep = anchoredPosition();
  anchorMax_ = v;
  set_anchoredPosition(keep);
}

void RectTransform::set_pivot(const Vector2& v) {
  Vector2 keep = anchoredPosition();
  pivot_ = v;
  set_anchoredPosition(keep);
}

Vector2 RectTransform::anchoredPosition() const {
  if (!transform()) return {0, 0};
  Vector3 p = transform()->localPosition();
  return Vector2(p.x, p.y) - AnchorReference();
}

void RectTransform::set_anchoredPosition(const Vector2& a) {
  if (!transform()) return;
  Vector3 p = transform()->localPosition();
  Vector2 xy = AnchorReference() + a;
  transform()->set_localPosition({xy.x, xy.y, p.z});
}

Vector3 RectTransform::anchoredPosition3D() const {
  Vector2 a = anchoredPosition();
  return {a.x, a.y, transform() ? transform()->localPosition().z : 0.0f};
}

void RectTransform::set_anchoredPosition3D(const Vector3& p) {
  set_anchoredPosition({p.x, p.y});
  if (transform()) {
    Vector3 l = transform()->localPosition();
    transform()->set_localPosition({l.x, l.y, p.z});
  }
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_);
}

void RectTransform::set_offsetMin(const Vector2& v) {
  // The upper-right corner stays where it is.
  Vector2 shift = v - offsetMin();
  Vector2 a = anchoredPosition();
  sizeDelta_ -= shift;
  // With pivot 0.5, width 100 and position 0, raising offsetMin.x from -50 to -40 makes the width
  // 90 and the position 5, so the right edge stays at 5 + 45 = 50.
  set_anchoredPosition(a + shift * (Vector2(1, 1) - pivot_));
}

void RectTransform::set_offsetMax(const Vector2& v) {
  // The lower-left corner stays where it is.
  Vector2 shift = v - offsetMax();
  Vector2 a = anchoredPosition();
  sizeDelta_ += shift;
  set_anchoredPosition(a + shift * pivot_);
}

Rect RectTransform::rect() const {
  // A parent 200 wide, anchors 0.25 and 0.75 and a sizeDelta_ of 10 give 200 * 0.5 + 10 = 110;
  // with pivot 0.5 x starts at -55.
  Vector2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Vector2 parent = ParentSize();
  // Solves rect()'s formula for sizeDelta_: for a width of 120 with that parent and those anchors
  // it is 120 - 100 = 20. The position stays, so the rectangle grows around its pivot.
  sizeDelta_[i] = size - parent[i] * (anchorMax_[i] - anchorMin_[i]);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0},
          Vector3{r.x + r.width, r.y + r.height, 0}, Vector3{r.x + r.width, r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  if (transform())
    for (auto& c : corners) c = transform()->TransformPoint(c);
  return corners;
}

}  // namespace engine
