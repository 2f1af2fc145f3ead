#include "engine/Material.h"

#include <cmath>

namespace engine {
namespace {
float Wrap(float v) {
  v -= std::floor(v);
  // A tiny negative part can round up to exactly 1.
  return v >= 1 ? 0 : v;
}
}  // namespace

void Material::ScrollTextureOffset(Vector2 delta) {
  mainTextureOffset = {Wrap(mainTextureOffset.x + delta.x), Wrap(mainTextureOffset.y + delta.y)};
}

}  // namespace engine
