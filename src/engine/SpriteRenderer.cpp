/*
 * GetPixel turns bottom-up coordinates into an index in the top-down pixel buffer. The two bounds
 * methods start from the same unscaled size, the sprite's own in Simple mode and the size field
 * otherwise, and bring it into the world through the transform.
 */
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Texture2D::GetPixel(int x, int y) const {
  if (width <= 0 || height <= 0 ||
      pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return Color::clear();
  const int column = std::clamp(x, 0, width - 1);
  // Stored top row first.
  const int row = height - 1 - std::clamp(y, 0, height - 1);
  // In a 2x2 texture, x 1 and y 0 land in row 1, at byte (1 * 2 + 1) * 4 = 12.
  const size_t at =
      (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)) * 4;
  const auto channel = [&](size_t i) { return static_cast<float>(pixels[at + i]) / 255.0f; };
  return {channel(0), channel(1), channel(2), channel(3)};
}

Vector3 SpriteRenderer::boundsSize() const {
  Vector2 base = drawMode == DrawMode::Simple ? (sprite ? sprite->size() : Vector2(1, 1)) : size;
  Vector3 s = transform()->lossyScale();
  // A negative scale mirrors the sprite, yet its extent stays positive.
  return {std::abs(base.x * s.x), std::abs(base.y * s.y), 0};
}

Vector3 SpriteRenderer::boundsCenter() const {
  Vector2 base = drawMode == DrawMode::Simple ? (sprite ? sprite->size() : Vector2(1, 1)) : size;
  Vector2 pivot = sprite ? sprite->pivot : Vector2(0.5f, 0.5f);
  // A pivot at (0, 0) on a 2 by 4 sprite puts the centre at (1, 2) from the object; a middle pivot
  // gives no offset.
  Vector3 offset{(0.5f - pivot.x) * base.x, (0.5f - pivot.y) * base.y, 0};
  return transform()->TransformPoint(offset);
}

}  // namespace engine
