#pragma once
// Static operations on interface rectangles.
#include "engine/Camera.h"
#include "engine/RectTransform.h"

namespace game {

class RectTransformExtension {
 public:
  // Where an interface element shows, as a world point seen by cam (z 0);
  // the element's own world position when it is under no canvas.
  static engine::Vector3 GetWorldPositionFromInCanvas(const engine::RectTransform* rectTransform,
                                                      const engine::Camera* cam);
};

}  // namespace game
