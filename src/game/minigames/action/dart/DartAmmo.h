#pragma once
// The dart in the player's hand: a press on it starts a drag, the dart
// follows the finger three units above it with an unsteady hand, and the
// release throws a dart where the hand is.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"

namespace game {

class DartController;

class DartAmmo : public engine::Behaviour {
 public:
  // How far above the finger the dart is held.
  static constexpr float kLift = 3;
  static constexpr float kShakeScale = 1.5f;
  static constexpr float kFollowRate = 10;
  static constexpr engine::Vector3 kStackEntry{2, 0, 0};
  static constexpr engine::Vector3 kStackRest{-1, 0, 0};
  static constexpr float kStackSlideSeconds = 0.35f;

  engine::Ref<DartController> controller;
  engine::Ref<engine::Collider2D> collider;
  engine::Ref<engine::Camera> cam;
  engine::Vector2 mousePosition{0, 0};
  bool followMouse = false;
  float timerY = 0;
  float timerX = 0;
  float bobbinSpeed = 0.18f;
  float bobbingAmount = 0.2f;
  float randomnessMin = 0.5f;
  float randomnessMax = 1;
  float randomnessX = 1;
  float randomnessY = 1;
  float randomnessInterval = 0.3f;

  // Throws a scored dart at the hand's position and takes the next dart.
  void Release();
  // The next dart slides in from the side; the shake starts over.
  void ReturnToStack();

  void Start() override;
  void Update() override;

 private:
  engine::Camera* Cam();
  engine::Vector2 FingerWorld();
  engine::Routine SetRandomness();
};

}  // namespace game
