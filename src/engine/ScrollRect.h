#pragma once
// A scroll view: a content rectangle seen through a viewport rectangle. Its
// normalised position runs 0..1 on each axis: 0 puts the content's left
// (bottom) edge on the viewport's, 1 its right (top) edge on the
// viewport's. Setting it moves the content. A content no larger than the
// viewport on an axis reads 0 there while its lower edge is not below the
// viewport's, else 1.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/RectTransform.h"

namespace engine {

class ScrollRect : public Behaviour {
 public:
  Ref<RectTransform> content;
  // None: the scroll view's own rectangle is the viewport.
  Ref<RectTransform> viewport;
  // Whether a drag may scroll along each axis; setting the position
  // directly works on both.
  bool horizontal = true;
  bool vertical = true;

  // The viewport, or the own rectangle when none is set; null without one.
  RectTransform* viewRect() const;

  Vector2 normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
  }
  void set_normalizedPosition(const Vector2& v) {
    SetNormalizedPosition(v.x, RectTransform::Axis::Horizontal);
    SetNormalizedPosition(v.y, RectTransform::Axis::Vertical);
  }
  float horizontalNormalizedPosition() const {
    return NormalizedPosition(RectTransform::Axis::Horizontal);
  }
  void set_horizontalNormalizedPosition(float v) {
    SetNormalizedPosition(v, RectTransform::Axis::Horizontal);
  }
  float verticalNormalizedPosition() const {
    return NormalizedPosition(RectTransform::Axis::Vertical);
  }
  void set_verticalNormalizedPosition(float v) {
    SetNormalizedPosition(v, RectTransform::Axis::Vertical);
  }

  float NormalizedPosition(RectTransform::Axis axis) const;
  // Not clamped: a value outside 0..1 moves the content past its ends.
  void SetNormalizedPosition(float value, RectTransform::Axis axis);

 private:
  struct Bounds {
    Vector2 min{0, 0};
    Vector2 max{0, 0};
  };
  // The content's and the viewport's extents in the viewport's space.
  bool Measure(Bounds& view, Bounds& contentBounds) const;
};

}  // namespace engine
