#pragma once
// Cutting a part out of a texture.
#include <memory>

#include "engine/SpriteRenderer.h"

namespace game {

class Texture2DExtensions {
 public:
  // A new RGBA texture of the part of pSource that starts at (left, top),
  // counted from the first pixel row, and is width x height; a negative
  // left or top starts at the edge and takes that much off the size, and
  // the part ends at the source's edge. Null when less than one pixel is
  // left, or the source has no pixels to match its size.
  static std::shared_ptr<engine::Texture2D> CropTexture(const engine::Texture2D* pSource, int left,
                                                        int top, int width, int height);
};

}  // namespace game
