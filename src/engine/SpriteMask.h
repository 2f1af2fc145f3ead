#pragma once
// Clips the sprites below it to the shape of its own sprite. Nothing is
// drawn here; the mask is data that the text view and tests read.
#include <memory>

#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"

namespace engine {

class SpriteMask : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
};

}  // namespace engine
