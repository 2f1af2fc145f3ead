#pragma once
// An interface image: a sprite shown over its object's RectTransform, with
// a tint.
#include <memory>

#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"

namespace engine {

class UIImage : public ColoredRenderer {
 public:
  std::shared_ptr<Sprite> sprite;
  // Raycast target: taps and pointer events stop at this image.
  bool raycastTarget = true;
};

}  // namespace engine
