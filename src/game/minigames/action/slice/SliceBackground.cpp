/*
 * Polls the pointer each frame, tells the controller whether it is down and moves the slicer to
 * it.
 */
#include "game/minigames/action/slice/SliceBackground.h"

#include "engine/Input.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/slice/SliceController.h"

namespace game {

engine::Camera* SliceBackground::Cam() {
  // Looked up on first use and then kept; while no rig is found the result is null and the next
  // call tries again.
  if (!orthographicCamera)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      orthographicCamera = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  return orthographicCamera;
}

void SliceBackground::Update() {
  if (!Controller) return;
  if (!Controller->maySlice || !engine::Input::GetMouseButton(0)) {
    Controller->isMouseDownOn = false;
    return;
  }
  // Set before the checks below, so the controller learns of the press even without a slicer or
  // camera.
  Controller->isMouseDownOn = true;
  engine::Camera* cam = Cam();
  if (!Slicer || !cam) return;
  const engine::Vector3 screen = engine::Input::touchCount() > 0
                                     ? engine::Vector3{engine::Input::GetTouch(0).position, 0}
                                     : engine::Input::mousePosition();
  const engine::Vector3 world = cam->ScreenToWorldPoint(screen);
  engine::Transform* t = Slicer->transform();
  t->set_position({world.x, world.y, t->position().z});
}

}  // namespace game
