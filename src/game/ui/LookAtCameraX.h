#pragma once
// Faces the camera under "cameraPivot" with the world up, its roll fixed
// at 90 degrees, or following the look when the intro points the camera
// into space. It turns fast for a second after being enabled, then calmly.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class LookAtCameraX : public engine::Behaviour {
 public:
  static constexpr const char* kCameraPivot = "cameraPivot";
  static constexpr float kSlowLerp = 2;

  engine::Ref<engine::GameObject> cam;
  static bool lookTowardsSpace;
  float lerp = 5;

  void Start() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
