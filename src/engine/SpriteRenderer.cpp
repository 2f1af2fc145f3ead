#include "engine/SpriteRenderer.h"

#include <cmath>

namespace engine {

Vector3 SpriteRenderer::boundsSize() const {
  Vector2 base = drawMode == DrawMode::Simple ? (sprite ? sprite->size() : Vector2(1, 1)) : size;
  Vector3 s = transform()->lossyScale();
  return {std::abs(base.x * s.x), std::abs(base.y * s.y), 0};
}

Vector3 SpriteRenderer::boundsCenter() const {
  Vector2 base = drawMode == DrawMode::Simple ? (sprite ? sprite->size() : Vector2(1, 1)) : size;
  Vector2 pivot = sprite ? sprite->pivot : Vector2(0.5f, 0.5f);
  Vector3 offset{(0.5f - pivot.x) * base.x, (0.5f - pivot.y) * base.y, 0};
  return transform()->TransformPoint(offset);
}

}  // namespace engine
