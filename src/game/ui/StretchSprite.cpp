/*
 * Rescales a sprite from the camera's view on a repeating timer, so changes of screen or camera
 * are picked up within a second. Start caches the renderer, or disables the script when it has no
 * camera source.
 */
#include "game/ui/StretchSprite.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/World.h"
#include "game/ui/ScreenFit.h"

namespace game {

void StretchSprite::OnEnable() {
  Invoke(
      kResize, [this] { Resize(); }, 0, 1);
}

void StretchSprite::OnDisable() { CancelInvoke(kResize); }

void StretchSprite::Start() {
  if (!cam && !useDefaultCameras) {
    engine::Debug::LogError(kNoCameraMessage);
    set_enabled(false);
    return;
  }
  sr = GetComponent<engine::SpriteRenderer>();
}

void StretchSprite::Resize() {
  engine::Vector2 own;
  if (!ScreenFit::OwnSize(sr.get(), own)) return;
  transform()->set_localScale({1, 1, 1});
  engine::Camera* c = cam.get();
  if (!c && useDefaultCameras) c = ScreenFit::RigCamera(gameObject());
  const engine::DeviceInfo& d = engine::World::Current().device();
  if (!c || d.screenHeight <= 0) return;
  const float v = c->orthographicSize * 2;
  // The view is twice the orthographic size high. Size 5 on a 1920 by 1080 screen is about 17.8
  // wide, so a sprite 2 wide needs a scale near 8.9. The offset adds to the scale, not to the
  // size.
  const float g =
      v / static_cast<float>(d.screenHeight) * static_cast<float>(d.screenWidth) / own.x +
      offsetScale.x;
  const float h = v / own.y + offsetScale.y;
  switch (stretch) {
    case Stretch::WIDTH:
      transform()->set_localScale({g, 1, 1});
      break;
    case Stretch::HEIGHT:
      transform()->set_localScale({1, h, 1});
      break;
    case Stretch::BOTH:
      transform()->set_localScale({fitEverything ? g : std::max(g, h), h, 1});
      break;
  }
}

}  // namespace game
