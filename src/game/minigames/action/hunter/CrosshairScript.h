#pragma once
// The crosshair, steered with the aiming pad: a press that begins on the
// pad aims; held near the pad's centre the crosshair stands, a little
// further it follows the finger's offset, beyond the pad's rim it runs at
// a fixed speed. It stays inside the camera's view. A shot hits every
// collider under its centre.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"

namespace game {

class HunterGameController;

class CrosshairScript : public engine::Behaviour {
 public:
  // Within this of the pad's centre the crosshair stands still.
  static constexpr float kDeadZone = 0.3f;
  // Beyond this the crosshair runs at the aiming speed.
  static constexpr float kRim = 1.65f;
  static constexpr float kKnobRim = 0.9f;
  static constexpr float kVelocityScale = 2;

  engine::Ref<HunterGameController> Controller;
  // The pad, whose renderer's bounds are where an aim may begin, and its
  // knob.
  engine::Ref<engine::GameObject> mousePositionObject;
  engine::Ref<engine::GameObject> mousePositionAimObject;
  engine::Ref<engine::Camera> cam;
  engine::Vector3 screenTopLeft{0, 0, 0};
  engine::Vector3 screenBottomRight{0, 0, 0};
  engine::Vector3 StartPosition{0, 0, 0};
  bool allowMove = false;
  engine::Vector3 startAimPos{0, 0, 0};
  engine::Vector3 direction{0, 0, 0};
  engine::Ref<engine::Rigidbody2D> rb2d;
  bool isAiming = true;

  // Whether a screen point lies on the pad.
  bool IsInputWithinAimPosition(engine::Vector3 position) const;
  void startAiming(engine::Vector3 pos);
  void updateAiming(engine::Vector3 pos);
  void endAiming();
  // "GetShot" to every collider under the crosshair's centre.
  void FireRayCast();

  void Start() override;
  void Update() override;

 private:
  engine::Vector3 World(engine::Vector3 screen) const;
  void SetVelocity(engine::Vector2 v);
  void KeepInView();
};

}  // namespace game
