/*
 * Steers the hunter's crosshair from an on-screen pad and delivers its shots. Unless the game is
 * paused, each Update reads one touch or the mouse, has updateAiming turn the offset from the
 * pad's centre into a velocity for the 2D body, and ends with KeepInView. isAiming gates
 * updateAiming: startAiming sets it and endAiming clears it, so dragging after a press off the pad
 * moves nothing. FireRayCast stands apart from this loop and uses the crosshair's place at the
 * moment of the call.
 */
#include "game/minigames/action/hunter/CrosshairScript.h"

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/hunter/HunterAnimal.h"
#include "game/minigames/action/hunter/HunterGameController.h"

namespace game {

void CrosshairScript::Start() {
  if (!cam)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  if (cam) {
    // Read once, so the limits hold only while the camera stands still. Top is the larger y,
    // bottom the smaller.
    screenTopLeft = cam->ViewportToWorldPoint({0, 1, 0});
    screenBottomRight = cam->ViewportToWorldPoint({1, 0, 0});
  }
  StartPosition = transform()->position();
  rb2d = GetComponent<engine::Rigidbody2D>();
  if (mousePositionObject) startAimPos = mousePositionObject->transform()->position();
  startAimPos.z = 0;
}

engine::Vector3 CrosshairScript::World(engine::Vector3 screen) const {
  return cam ? cam->ScreenToWorldPoint(screen) : engine::Vector3{0, 0, 0};
}

bool CrosshairScript::IsInputWithinAimPosition(engine::Vector3 position) const {
  if (!mousePositionObject) return false;
  auto* pad = mousePositionObject->GetComponent<engine::SpriteRenderer>();
  if (!pad) return false;
  const engine::Vector3 p = World(position);
  const engine::Vector3 c = pad->boundsCenter();
  const engine::Vector3 half = pad->boundsSize() * 0.5f;
  // The test is a box around the pad's centre, edges included, so the corners of a round pad's
  // bounds count too. For a pad 2 wide, 0.9 from the centre is on it and 1.1 is off.
  return std::abs(p.x - c.x) <= half.x && std::abs(p.y - c.y) <= half.y;
}

void CrosshairScript::SetVelocity(engine::Vector2 v) {
  if (rb2d) rb2d->set_velocity(v);
}

void CrosshairScript::startAiming(engine::Vector3 /*pos*/) {
  // The centre is read again at each press, so offsets stay right if the pad has moved since
  // Start.
  if (mousePositionObject) startAimPos = mousePositionObject->transform()->position();
  startAimPos.z = 0;
  direction = {0, 0, 0};
  SetVelocity({0, 0});
  isAiming = true;
}

void CrosshairScript::updateAiming(engine::Vector3 pos) {
  if (!isAiming) return;
  engine::Vector3 at = World(pos);
  at.z = 0;
  const engine::Vector3 offset = at - startAimPos;
  const float length = glm::length(offset);
  engine::Transform* knob = mousePositionAimObject ? mousePositionAimObject->transform() : nullptr;
  auto knobAt = [knob](engine::Vector3 p) {
    if (knob) knob->set_position({p.x, p.y, knob->position().z});
  };
  // Three zones by distance. An offset of (1, 0) lies between 0.3 and 1.65 and gives velocity (2,
  // 0). An offset of (3, 4) has length 5 and unit (0.6, 0.8); with an aiming speed of 2 the
  // velocity is (2.4, 3.2), and a finger further out in that direction changes nothing.
  if (length <= kDeadZone) {
    SetVelocity({0, 0});
    knobAt(at);
  } else if (length <= kRim) {
    knobAt(at);
    SetVelocity({kVelocityScale * offset.x, kVelocityScale * offset.y});
  } else {
    // Without a controller the speed is zero, so the crosshair stands beyond the rim while the
    // middle zone still works.
    const float speed = Controller ? Controller->AimingSpeedCrosshair : 0;
    const engine::Vector3 unit = offset / length;
    direction = {unit.x * speed, unit.y * speed, -0.1f};
    // Out here the knob stops at a fixed local distance in the finger's direction; in the inner
    // zones it lies right under the finger, in world space.
    if (knob)
      knob->set_localPosition({unit.x * kKnobRim, unit.y * kKnobRim, knob->localPosition().z});
    SetVelocity({kVelocityScale * direction.x, kVelocityScale * direction.y});
  }
}

void CrosshairScript::endAiming() {
  SetVelocity({0, 0});
  if (mousePositionAimObject) {
    engine::Transform* knob = mousePositionAimObject->transform();
    knob->set_localPosition({0, 0, knob->localPosition().z});
  }
  isAiming = false;
}

void CrosshairScript::Update() {
  if (Controller && Controller->isPaused) {
    // Out of play it stands, or it would run on out of the view.
    SetVelocity({0, 0});
    return;
  }
  if (engine::Input::touchCount() > 0) {
    // Only the touch at index 0 steers, which leaves further fingers to FireButtonScript.
    const engine::Touch touch = engine::Input::GetTouch(0);
    const engine::Vector3 at{touch.position.x, touch.position.y, 0};
    if (touch.phase == engine::TouchPhase::Began) {
      if (IsInputWithinAimPosition(at)) {
        startAiming(at);
        // startAiming has just stopped the body; this call gives it a velocity in the same frame.
        updateAiming(at);
      } else {
        endAiming();
      }
    } else if (touch.phase == engine::TouchPhase::Moved ||
               touch.phase == engine::TouchPhase::Stationary) {
      updateAiming(at);
    } else {
      endAiming();
    }
  } else {
    const engine::Vector3 at = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
      // A press off the pad stops the aim, as a touch's does.
      if (IsInputWithinAimPosition(at)) {
        startAiming(at);
        updateAiming(at);
      } else {
        endAiming();
      }
    } else if (engine::Input::GetMouseButtonUp(0)) {
      endAiming();
    } else if (engine::Input::GetMouseButton(0)) {
      updateAiming(at);
    }
  }
  // Has to come after the input, so that it can cancel a velocity set in this frame that points
  // out of the view.
  KeepInView();
}

void CrosshairScript::KeepInView() {
  engine::Vector3 p = transform()->position();
  engine::Vector2 v = rb2d ? rb2d->velocity() : engine::Vector2{0, 0};
  bool moved = false;
  const float left = screenTopLeft.x, right = screenBottomRight.x;
  const float top = screenTopLeft.y, bottom = screenBottomRight.y;
  // Each axis is handled alone: past the left edge x is put back and v.x cleared, while v.y
  // carries on along the edge.
  if (p.x < left || p.x > right) {
    p.x = p.x < left ? left : right;
    v.x = 0;
    moved = true;
  }
  if (p.y < bottom || p.y > top) {
    p.y = p.y < bottom ? bottom : top;
    v.y = 0;
    moved = true;
  }
  if (!moved) return;
  transform()->set_position(p);
  SetVelocity(v);
}

void CrosshairScript::FireRayCast() {
  if (!cam) return;
  const engine::Vector3 screen = cam->WorldToScreenPoint(transform()->position());
  const engine::Ray ray = cam->ScreenPointToRay(screen);
  // Held by handle: a hit may take objects away before the next is told.
  std::vector<engine::Ref<engine::GameObject>> hit;
  // One entry per collider, so an object with two of them under the point gets the message twice.
  for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll({ray.origin.x, ray.origin.y}))
    hit.emplace_back(c->gameObject());
  for (const auto& go : hit)
    if (go) go->SendMessage(HunterAnimal::kGetShot);
}

}  // namespace game
