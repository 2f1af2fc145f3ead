#pragma once
// The water jet's aim point: a 2D body that chases the finger at a limited
// speed, kept on screen, putting water on every burning window under it.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Rigidbody2D.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace game {

class FirefighterWaterBeam : public engine::Behaviour {
 public:
  static constexpr engine::Vector3 kHiddenPosition{-0.89f, -6.58f, -0.5f};
  static constexpr float kShowSeconds = 1;
  static constexpr float kHideSeconds = 2;
  // The jet aims this far above the finger, so that the finger hides no
  // fire.
  static constexpr float kAimLift = 0.8f;
  static constexpr float kSpeed = 2.5f;

  engine::Vector3 StartPosition{-1.75f, -0.98f, -0.5f};
  bool allowMove = false;
  engine::Vector3 screenTopLeft{0, 0, 0};
  engine::Vector3 screenBottomRight{0, 0, 0};
  engine::Vector3 startAimPos{0, 0, 0};
  engine::Vector3 direction{0, 0, 0};
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Rigidbody2D> rb2d;
  engine::Ref<engine::GameObject> mousePositionObject;
  engine::Ref<engine::GameObject> mousePositionAimObject;

  void ShowBeam();
  void HideBeam();
  void startAiming(engine::Vector3 pos);
  void updateAiming(engine::Vector3 pos);
  void endAiming();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Camera* Cam();
  engine::Vector3 WorldPoint(engine::Vector3 screen);
  void ReadInput();
  void Hit();
  void KeepOnScreen();
  engine::Routine doShowBeam();
  engine::Routine doHideBeam();
  engine::Routine MoveTo(engine::Vector3 target, float seconds, bool allowAtEnd);

  engine::Coroutine moving_;
};

}  // namespace game
