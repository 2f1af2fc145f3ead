#pragma once
// How a mesh is drawn: a texture by name with its offset and tiling, and a
// tint. A scrolling texture moves its offset a little every frame. Data
// only; the text view and tests read it.
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"

namespace engine {

struct Material {
  std::string name;
  std::string mainTexture;
  Color color = Color::white();
  Vector2 mainTextureOffset{0, 0};
  Vector2 mainTextureScale{1, 1};

  // Moves the offset and keeps each of its parts in [0, 1): a repeating
  // texture looks the same one whole step on, and the offset of a long
  // scroll keeps its precision.
  void ScrollTextureOffset(Vector2 delta);
};

// Draws its object's MeshFilter with a material. Its tint is the
// material's colour, so faders and colour tweens change the material; a
// renderer without one reads white and ignores a tint.
class MeshRenderer : public ColoredRenderer {
 public:
  std::shared_ptr<Material> material;

  Color color() const override { return material ? material->color : Color::white(); }
  void set_color(const Color& c) override {
    if (material) material->color = c;
  }
};

}  // namespace engine
