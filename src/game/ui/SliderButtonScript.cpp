/*
 * Turns pointer input into knob movement and reports it to the slider. A press must hit this
 * object to begin a drag, which then lasts until release even if the pointer leaves the knob.
 */
#include "game/ui/SliderButtonScript.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "game/common/CameraHandler.h"
#include "game/ui/SliderScript.h"

namespace game {

void SliderButtonScript::Update() {
  if (!cam)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      cam = rig->GetCamera(CameraHandlerCameraType::OrthographicTopCamera);
  if (!cam) return;
  const engine::Vector3 screen = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    engine::RaycastHit2D hit = engine::Physics2D::GetRayIntersection(cam->ScreenPointToRay(screen));
    if (hit && hit.collider->gameObject() == gameObject()) mouseDown = true;
  } else if (engine::Input::GetMouseButtonUp(0)) {
    mouseDown = false;
  }
  if (!mouseDown || !Slider) return;

  engine::Vector3 p = transform()->position();
  // Takes only x from the pointer, in world space, so the knob stays on its track.
  p.x = cam->ScreenToWorldPoint(screen).x;
  transform()->set_position(p);
  engine::Vector3 local = transform()->localPosition();
  float lo = std::min(Slider->LeftMost, Slider->RightMost);
  float hi = std::max(Slider->LeftMost, Slider->RightMost);
  // The limits are local, so clamping follows the conversion from world space. With ends at -2 and
  // 2, a pointer at 3 leaves the knob at 2.
  local.x = std::clamp(local.x, lo, hi);
  transform()->set_localPosition(local);
  Slider->NewPosition(local.x);
}

}  // namespace game
