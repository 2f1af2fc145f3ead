#pragma once
// A sprite: an image (by name, or a downloaded texture) drawn at its
// object's place with a tint, flips and a size.
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

namespace engine {

// Decoded pixels, RGBA 8-bit, rows top to bottom.
struct Texture2D {
  int width = 0;
  int height = 0;
  std::string name;
  std::vector<unsigned char> pixels;

  // The pixel at column x from the left and row y from the bottom, as
  // texture coordinates count; a point outside takes the nearest edge
  // pixel. Clear when the texture holds no pixels.
  Color GetPixel(int x, int y) const;
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture2D> texture;
  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};
  // Size in world units at scale 1.
  Vector2 size() const {
    if (!texture) return {1, 1};
    return {static_cast<float>(texture->width) / pixelsPerUnit,
            static_cast<float>(texture->height) / pixelsPerUnit};
  }
};

class SpriteRenderer : public ColoredRenderer {
 public:
  std::shared_ptr<Sprite> sprite;
  bool flipX = false;
  bool flipY = false;
  enum class DrawMode { Simple, Sliced, Tiled } drawMode = DrawMode::Simple;
  // The size used in sliced and tiled modes.
  Vector2 size{1, 1};

  // The world-space box the sprite covers (centre and extents), ignoring
  // rotation.
  Vector3 boundsCenter() const;
  Vector3 boundsSize() const;
};

}  // namespace engine
