#pragma once
// Copies the camera rig's position every frame, or another camera's while
// no rig is found.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "game/common/CameraHandler.h"

namespace game {

class FollowCamerasPosition : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> OtherCam;
  engine::Ref<CameraHandler> cam;

  void Start() override;
  void Update() override;
};

}  // namespace game
