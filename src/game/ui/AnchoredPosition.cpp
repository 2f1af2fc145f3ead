/*
 * Turns one of nine screen anchors into a world point through a camera and writes its x and y,
 * with offsets and optional clamps, to this object. Start checks the setup and either places once
 * and disables the component or leaves the placing to LateUpdate.
 */
#include "game/ui/AnchoredPosition.h"

#include <algorithm>

#include "engine/Debug.h"
#include "game/ui/ScreenFit.h"

namespace game {

void AnchoredPosition::Start() {
  // Without a camera of its own or leave to use a default one, the component can never place
  // anything. A default camera that is merely absent is no error: Place then leaves the position
  // alone.
  if (!cam && !useDefaultCameras) {
    engine::Debug::LogError(kNoCameraMessage);
    set_enabled(false);
    return;
  }
  if (onlyApplyOnStart) {
    Place();
    set_enabled(false);
  }
}

void AnchoredPosition::LateUpdate() { Place(); }

void AnchoredPosition::Place() {
  engine::Camera* c = cam.get();
  if (!c && useDefaultCameras) c = ScreenFit::RigCamera(gameObject());
  if (!c) return;
  const auto w = static_cast<float>(c->pixelWidth());
  const auto h = static_cast<float>(c->pixelHeight());
  // Pixels count from the bottom left, so an 800 by 600 camera has its top right anchor at {800,
  // 600}.
  engine::Vector3 screen{0, 0, 0};
  switch (anchor) {
    case Anchor::TopLeft:
      screen = {0, h, 0};
      break;
    case Anchor::TopCenter:
      screen = {w / 2, h, 0};
      break;
    case Anchor::TopRight:
      screen = {w, h, 0};
      break;
    case Anchor::CenterLeft:
      screen = {0, h / 2, 0};
      break;
    case Anchor::Center:
      screen = {w / 2, h / 2, 0};
      break;
    case Anchor::CenterRight:
      screen = {w, h / 2, 0};
      break;
    case Anchor::BottomLeft:
      screen = {0, 0, 0};
      break;
    case Anchor::BottomCenter:
      screen = {w / 2, 0, 0};
      break;
    case Anchor::BottomRight:
      screen = {w, 0, 0};
      break;
  }
  const engine::Vector3 q = c->ScreenToWorldPoint(screen);
  // The object keeps its own z. With worldMatrix off the world point is written as a local
  // position, so it meets the anchor only under a parent without offset, rotation or scale.
  engine::Vector3 p = worldMatrix ? transform()->position() : transform()->localPosition();
  p.x = q.x + xOffset;
  p.y = q.y + yOffset;
  if (clamp) {
    // Not std::clamp: a clamp set the wrong way round must not be undefined.
    p.x = std::max(xClamp.x, std::min(xClamp.y, p.x));
    // The lower limit is applied last and wins when the two are reversed: limits 5 and 2 with y 3
    // give min(2, 3) = 2, then max(5, 2) = 5.
    p.y = std::max(yClamp.x, std::min(yClamp.y, p.y));
  }
  if (worldMatrix)
    transform()->set_position(p);
  else
    transform()->set_localPosition(p);
}

}  // namespace game
