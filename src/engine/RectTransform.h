#pragma once
// A UI rectangle beside an object's Transform: anchors into the parent's
// rectangle, a pivot, a size delta and an anchored position. The position
// itself stays in the Transform (local x, y, z); the anchored position is
// read from it and written to it, so moving the Transform moves the
// rectangle and the other way round.
//
// Rules: the parent rectangle is that of the parent object's RectTransform,
// or a zero-size one at the parent's origin when it has none. Anchor points
// are the parent rectangle's corners mixed by anchorMin and anchorMax; the
// size is parent size x (anchorMax - anchorMin) + sizeDelta; the anchored
// position is the pivot's offset from the anchor points mixed by the pivot.
// Changing anchors or pivot keeps the anchored position and size delta. A
// parent whose size changes does not move its children's Transforms.
#include <array>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin() const { return anchorMin_; }
  void set_anchorMin(const Vector2& v);
  Vector2 anchorMax() const { return anchorMax_; }
  void set_anchorMax(const Vector2& v);
  Vector2 pivot() const { return pivot_; }
  void set_pivot(const Vector2& v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(const Vector2& v) { sizeDelta_ = v; }

  Vector2 anchoredPosition() const;
  void set_anchoredPosition(const Vector2& p);
  Vector3 anchoredPosition3D() const;
  void set_anchoredPosition3D(const Vector3& p);
  // The lower-left and upper-right corners relative to their anchors.
  Vector2 offsetMin() const;
  void set_offsetMin(const Vector2& v);
  Vector2 offsetMax() const;
  void set_offsetMax(const Vector2& v);

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  // Makes the rectangle that wide or high without touching the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Corners 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  // The parent object's rectangle, or null.
  RectTransform* parentRect() const;

 private:
  Vector2 ParentSize() const;
  // The point the anchored position is measured from, in parent space.
  Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
