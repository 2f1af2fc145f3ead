/*
 * Leaves the scale untouched when the camera, renderer or width is missing.
 */
#include "game/ui/RelativeWidth.h"

#include "game/ui/ScreenFit.h"

namespace game {

void RelativeWidth::Awake() {
  engine::Camera* cam = ScreenFit::RigCamera(gameObject());
  auto* sr = GetComponent<engine::SpriteRenderer>();
  if (!cam || !sr) return;
  const float worldWidth = sr->boundsSize().x;
  if (worldWidth <= 0) return;
  // Size 5 and aspect 2 make the view 20 wide; bounds of 10 at 50 percent give scale 1.
  const float s = cam->orthographicSize * cam->aspect() * 2 / worldWidth * (WidthPercent / 100);
  if (!ScreenFit::Usable(s)) return;
  transform()->set_localScale({s, s, transform()->localScale().z});
}

}  // namespace game
