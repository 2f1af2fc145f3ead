/*
 * Sizes x from the camera's view and the sprite's bounds, and does nothing if either is missing.
 */
#include "game/ui/ResponsiveWidth.h"

#include <string>

#include "engine/Debug.h"
#include "game/ui/ScreenFit.h"

namespace game {

void ResponsiveWidth::Awake() {
  engine::Camera* cam = ScreenFit::RigCamera(gameObject());
  auto* sr = GetComponent<engine::SpriteRenderer>();
  if (!cam || !sr) return;
  const float worldWidth = sr->boundsSize().x;
  if (worldWidth <= 0) return;
  const float a = cam->orthographicSize * cam->aspect() * 2 / worldWidth;
  engine::Debug::Log("ResponsiveWidth: " + std::to_string(a));
  const engine::Vector3 s = transform()->localScale();
  // RelativeWidth is a fraction: a view 20 wide over bounds of 10 gives a = 2, so 0.5 keeps x as
  // it is.
  transform()->set_localScale({RelativeWidth * a * s.x, FixedHeight, s.z});
}

}  // namespace game
