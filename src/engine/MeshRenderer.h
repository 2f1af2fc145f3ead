#pragma once
// A mesh drawn with a material: the material's tint and the offset of its
// texture, which a game moves each frame to make a surface look as if it
// runs (a conveyor belt). Nothing is drawn; tests and the text view read
// the values.
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

namespace engine {

struct Material {
  std::string name;
  Color color;
  // In texture widths: 1 is one whole turn of the texture.
  Vector2 mainTextureOffset{0, 0};
};

class MeshRenderer : public Renderer {
 public:
  // Shared by whoever holds it: a change shows on every renderer using it.
  std::shared_ptr<Material> material;
};

}  // namespace engine
