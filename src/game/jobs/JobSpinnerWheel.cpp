/*
 * Turns a mouse drag into a wheel spin. Update grabs the wheel on a press that hits its own
 * collider, turns it with the pointer while the button is held, and on release asks the controller
 * to spin if the summed turn is large enough. The grab lasts between frames in mouseDown, and the
 * angle offset and centre taken at the press serve the whole drag.
 */
#include "game/jobs/JobSpinnerWheel.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "game/jobs/JobSpinnerController.h"

namespace game {
namespace {

float Degrees(float y, float x) { return std::atan2(y, x) * 180.0f / 3.14159265358979f; }

// The shortest turn from one angle to another, -180 to 180.
float TurnDegrees(float from, float to) {
  // From 350 to 10 the difference is -340, which becomes a turn of 20.
  float turn = std::fmod(to - from, 360.0f);
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  return turn;
}

}  // namespace

void JobSpinnerWheel::OnDisable() { mouseDown = false; }

void JobSpinnerWheel::Update() {
  if (!Controller || !Controller->SpinEnabled) {
    // Dropping the grab here means a drag cut short by a disabled spin cannot spin the wheel
    // later.
    mouseDown = false;
    return;
  }
  engine::Camera* cam = Camera ? Camera.get() : engine::Camera::main();
  if (!cam) return;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  engine::Transform* t = transform();

  if (engine::Input::GetMouseButtonDown(0)) {
    const engine::Vector3 world = cam->ScreenToWorldPoint(pointer);
    // A ray of no length tests just the point under the pointer.
    engine::RaycastHit2D hit = engine::Physics2D::Raycast({world.x, world.y}, {0, 0});
    if (hit && hit.collider->gameObject() == gameObject()) {
      mouseDown = true;
      startAngle = t->localEulerAngles().z;
      draggedDegrees = 0;
      wheelCenter = cam->WorldToScreenPoint(t->position());
      const engine::Vector3 right = t->right();
      // Keeps the wheel from jumping when grabbed: with the wheel at 30 and the pointer at 50 the
      // offset is -20, so moving the pointer to 60 turns the wheel to 40.
      angleOffset =
          Degrees(right.y, right.x) - Degrees(pointer.y - wheelCenter.y, pointer.x - wheelCenter.x);
    }
  }
  if (!mouseDown) return;
  // The release frame counts too, so the last movement is in the sum before it is judged.
  if (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0)) {
    const float before = t->localEulerAngles().z;
    const float angle = Degrees(pointer.y - wheelCenter.y, pointer.x - wheelCenter.x);
    t->set_localEulerAngles({0, 0, angle + angleOffset});
    draggedDegrees += TurnDegrees(before, t->localEulerAngles().z);
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    mouseDown = false;
    if (draggedDegrees < -kSpinDegrees)
      Controller->Spin(true);
    else if (draggedDegrees > kSpinDegrees)
      Controller->Spin(false);
  }
}

}  // namespace game
