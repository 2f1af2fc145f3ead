#include "game/jobs/JobSpinnerWheel.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "game/jobs/JobSpinnerController.h"

namespace game {
namespace {

float Degrees(float y, float x) { return std::atan2(y, x) * 180.0f / 3.14159265358979f; }

}  // namespace

void JobSpinnerWheel::OnDisable() { mouseDown = false; }

void JobSpinnerWheel::Update() {
  if (!Controller || !Controller->SpinEnabled) {
    mouseDown = false;
    return;
  }
  engine::Camera* cam = Camera ? Camera.get() : engine::Camera::main();
  if (!cam) return;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  engine::Transform* t = transform();

  if (engine::Input::GetMouseButtonDown(0)) {
    const engine::Vector3 world = cam->ScreenToWorldPoint(pointer);
    engine::RaycastHit2D hit = engine::Physics2D::Raycast({world.x, world.y}, {0, 0});
    if (hit && hit.collider->gameObject() == gameObject()) {
      mouseDown = true;
      startAngle = t->localEulerAngles().z;
      wheelCenter = cam->WorldToScreenPoint(t->position());
      const engine::Vector3 right = t->right();
      angleOffset =
          Degrees(right.y, right.x) - Degrees(pointer.y - wheelCenter.y, pointer.x - wheelCenter.x);
    }
  }
  if (!mouseDown) return;
  if (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0)) {
    const float angle = Degrees(pointer.y - wheelCenter.y, pointer.x - wheelCenter.x);
    t->set_localEulerAngles({0, 0, angle + angleOffset});
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    mouseDown = false;
    // Both are 0..360 angles: a drag across 0 compares the raw values.
    const float endAngle = t->localEulerAngles().z;
    if (startAngle - endAngle > kSpinDegrees)
      Controller->Spin(true);
    else if (startAngle - endAngle < -kSpinDegrees)
      Controller->Spin(false);
  }
}

}  // namespace game
