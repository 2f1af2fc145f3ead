/*
 * Turns the container's height in the view into a world z when it is enabled; later movement does
 * not recompute it.
 */
#include "game/city/WalkingPersonPinpointContainer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "game/common/CameraHandler.h"

namespace game {

void WalkingPersonPinpointContainer::OnEnable() {
  if (!cam)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  if (!cam) return;
  engine::Vector3 at = transform()->position();
  const float height = std::clamp(cam->WorldToViewportPoint(at).y, 0.0f, 1.0f);
  // Height 0 gives -1.3, 0.5 gives -1.255 and 1 gives -1.21.
  at.z = zMax + (zMin - zMax) * height;
  transform()->set_position(at);
}

}  // namespace game
