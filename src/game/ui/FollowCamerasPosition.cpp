/*
 * Looks the rig up in Start and again in Update while the reference is empty, so a rig that
 * appears later takes over from OtherCam.
 */
#include "game/ui/FollowCamerasPosition.h"

#include "engine/Transform.h"

namespace game {

void FollowCamerasPosition::Start() { cam = CameraHandler::Instance(gameObject()); }

void FollowCamerasPosition::Update() {
  if (!cam) cam = CameraHandler::Instance(gameObject());
  if (cam)
    transform()->set_position(cam->transform()->position());
  else if (OtherCam)
    transform()->set_position(OtherCam->transform()->position());
}

}  // namespace game
