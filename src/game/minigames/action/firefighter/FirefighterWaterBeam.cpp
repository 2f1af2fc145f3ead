/*
 * Moves the jet's aim point and wets the burning windows under it. ShowBeam slides it in from its
 * hidden place and sets allowMove on arrival; from then on each Update turns touch or mouse input
 * into a velocity, tests what lies under the point, and pulls it back inside the view. HideBeam
 * clears allowMove at once and slides the jet out. Both keep their slide in moving_, so that a new
 * one replaces the old.
 */
#include "game/minigames/action/firefighter/FirefighterWaterBeam.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/firefighter/FirefighterFireScript.h"
#include "game/minigames/action/firefighter/FirefighterWindow.h"

namespace game {

void FirefighterWaterBeam::Awake() {
  if (mousePositionObject) mousePositionObject->SetActive(true);
}

void FirefighterWaterBeam::Start() {
  Cam();
  rb2d = GetComponent<engine::Rigidbody2D>();
  if (engine::Camera* c = cam.get()) {
    // The view's corners are read once, so KeepOnScreen relies on a camera that stands still
    // afterwards. The top left holds the smallest x and the largest y.
    screenTopLeft = c->ViewportToWorldPoint({0, 1, 0});
    screenBottomRight = c->ViewportToWorldPoint({1, 0, 0});
  }
}

engine::Camera* FirefighterWaterBeam::Cam() {
  if (!cam)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  return cam.get();
}

engine::Vector3 FirefighterWaterBeam::WorldPoint(engine::Vector3 screen) {
  engine::Camera* c = Cam();
  return c ? c->ScreenToWorldPoint(screen) : screen;
}

void FirefighterWaterBeam::Update() {
  Cam();
  if (!allowMove) {
    // Repeated each frame while steering is off, so no leftover velocity pushes against the slide.
    endAiming();
    return;
  }
  ReadInput();
  Hit();
  KeepOnScreen();
}

void FirefighterWaterBeam::ReadInput() {
  // Any touch shuts out the mouse for the frame, and only the touch at index 0 steers. A press
  // makes both calls because startAiming stops the body and updateAiming gives it its new velocity
  // in the same frame.
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    const engine::Vector3 pos{touch.position, 0};
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        startAiming(pos);
        updateAiming(pos);
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        updateAiming(pos);
        break;
      default:
        endAiming();
    }
    return;
  }
  const engine::Vector3 pos = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    startAiming(pos);
    updateAiming(pos);
  } else if (engine::Input::GetMouseButton(0)) {
    updateAiming(pos);
  } else if (engine::Input::GetMouseButtonUp(0)) {
    endAiming();
  }
}

void FirefighterWaterBeam::startAiming(engine::Vector3 pos) {
  startAimPos = WorldPoint(pos);
  direction = {0, 0, 0};
  if (rb2d) rb2d->set_velocity({0, 0});
}

void FirefighterWaterBeam::updateAiming(engine::Vector3 pos) {
  engine::Vector3 target = WorldPoint(pos);
  target.y += kAimLift;
  const engine::Vector3 local = transform()->localPosition();
  // Depth counts in the length, which slows the jet as it closes in. At depth -0.5 and 0.5 away
  // across the screen, the length is 0.707 and the speed 2.5 * 0.5 / 0.707, about 1.77; far away
  // it nears 2.5. Without the depth it would reach the target at full speed and shake around it.
  const engine::Vector3 way{target.x - local.x, target.y - local.y, 0 - local.z};
  const float length = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
  direction = length > 0.00001f ? way / length : engine::Vector3{0, 0, 0};
  if (rb2d) rb2d->set_velocity(engine::Vector2{direction.x, direction.y} * kSpeed);
  startAimPos = {target.x, target.y, 0};
}

void FirefighterWaterBeam::endAiming() {
  if (rb2d) rb2d->set_velocity({0, 0});
  if (mousePositionAimObject) mousePositionAimObject->transform()->set_localPosition({0, 0, 0});
}

void FirefighterWaterBeam::Hit() {
  engine::Camera* c = Cam();
  if (!c) return;
  const engine::Ray ray = c->ScreenPointToRay(c->WorldToScreenPoint(transform()->position()));
  for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll({ray.origin.x, ray.origin.y})) {
    auto* window = hit ? hit->GetComponent<FirefighterWindow>() : nullptr;
    // This needs no press: a resting jet still wets what it covers. Calling it every frame is
    // fine, since repeated calls within one step of the fire set the same values again.
    if (window && window->Fire && window->Fire->Burning) window->ReduceFire();
  }
}

void FirefighterWaterBeam::KeepOnScreen() {
  engine::Transform* t = transform();
  engine::Vector3 at = t->position();
  engine::Vector2 v = rb2d ? rb2d->velocity() : engine::Vector2{0, 0};
  bool moved = false;
  // Only the axis that left the view loses its speed, so the jet can still slide along an edge.
  // With the right edge at 3, x = 3.1 goes back to 3 and v.y is kept.
  if (at.x > screenBottomRight.x || at.x < screenTopLeft.x) {
    v.x = 0;
    at.x = at.x > screenBottomRight.x ? screenBottomRight.x : screenTopLeft.x;
    moved = true;
  }
  if (at.y < screenBottomRight.y || at.y > screenTopLeft.y) {
    v.y = 0;
    at.y = at.y < screenBottomRight.y ? screenBottomRight.y : screenTopLeft.y;
    moved = true;
  }
  if (!moved) return;
  if (rb2d) rb2d->set_velocity(v);
  t->set_position(at);
}

void FirefighterWaterBeam::ShowBeam() {
  if (moving_) StopCoroutine(moving_);
  moving_ = StartCoroutine(doShowBeam());
}

void FirefighterWaterBeam::HideBeam() {
  allowMove = false;
  // A slide in left running would fight over the position and switch allowMove back on when it
  // arrived.
  if (moving_) StopCoroutine(moving_);
  moving_ = StartCoroutine(doHideBeam());
}

engine::Routine FirefighterWaterBeam::doShowBeam() {
  return MoveTo(StartPosition, kShowSeconds, true);
}

engine::Routine FirefighterWaterBeam::doHideBeam() {
  return MoveTo(kHiddenPosition, kHideSeconds, false);
}

engine::Routine FirefighterWaterBeam::MoveTo(engine::Vector3 target, float seconds,
                                             bool allowAtEnd) {
  engine::Transform* t = transform();
  // Measured from wherever the jet is when the slide begins, so a hide can take over from a
  // half-finished show without a jump.
  const engine::Vector3 from = t->localPosition();
  const double start = engine::Time::time();
  while (true) {
    const float f =
        std::clamp(static_cast<float>((engine::Time::time() - start) / seconds), 0.0f, 1.0f);
    t->set_localPosition(from + (target - from) * f);
    if (f >= 1) break;
    co_await engine::NextFrame{};
  }
  if (allowAtEnd) allowMove = true;
}

}  // namespace game
