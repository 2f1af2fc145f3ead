/*
 * Measures the view in world units between its left and right edges and scales the sprite evenly
 * in x and y: a view 10 wide, relativeWidth 0.5 and a sprite 2 wide give 2.5.
 */
#include "game/ui/FixedWidth.h"

#include "game/ui/ScreenFit.h"

namespace game {

void FixedWidth::Awake() {
  orthographicCamera = ScreenFit::RigCamera(gameObject());
  auto* sr = GetComponent<engine::SpriteRenderer>();
  engine::Vector2 own;
  if (!orthographicCamera || !ScreenFit::OwnSize(sr, own)) return;
  const float w = glm::length(orthographicCamera->ViewportToWorldPoint({1, 0, 0}) -
                              orthographicCamera->ViewportToWorldPoint({0, 0, 0}));
  const float k = w * relativeWidth / own.x;
  if (!ScreenFit::Usable(k)) return;
  transform()->set_localScale({k, k, transform()->localScale().z});
}

}  // namespace game
