#pragma once
// The camera rig every scene brings: an object named "Cameras" with three
// cameras. The rig of each newly loaded scene replaces the one before it and
// survives scene changes until the next one does.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace game {

enum class CameraHandlerCameraType {
  PerspectiveCamera = 0,
  OrthographicCamera = 1,
  OrthographicTopCamera = 2
};

class CameraHandler : public engine::Behaviour {
 public:
  static constexpr const char* kRigName = "Cameras";
  static constexpr const char* kTempName = "CamerasTemp";

  engine::Ref<engine::GameObject> PerspectiveCamera;
  engine::Ref<engine::GameObject> OrthographicCamera;
  engine::Ref<engine::GameObject> OrthographicTopCamera;

  // The rig that serves this object.
  static CameraHandler* Instance(engine::GameObject* go);
  engine::Camera* GetCamera(CameraHandlerCameraType type) const;

  void ResetZoom(CameraHandlerCameraType cameraType);
  void ZoomToPoint(CameraHandlerCameraType cameraType, engine::Vector3 worldPoint, float zoomScale,
                   bool clampPosition = false);

  // A rig of three cameras as scenes place it: perspective, orthographic
  // (tagged the main camera) and the top orthographic one for popups.
  static engine::GameObject* BuildRig();

  void Awake() override;
};

}  // namespace game
