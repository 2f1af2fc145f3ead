#pragma once
// The lock's moving pieces: the dot circling it, the pin it must meet and
// the shaking lock pick. Angles are the z angles of the objects' local
// rotations, read from 0 to 360.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

namespace game {

class LocksmithController;
class LocksmithPin;

// A z angle of the transform, from 0 to 360.
float LocalAngle(const engine::Transform& t);

class LocksmithDot : public engine::Behaviour {
 public:
  static constexpr float kMaxSpeed = 300;
  static constexpr float kRampSeconds = 1;

  engine::Ref<LocksmithController> locksmithController;
  engine::Ref<LocksmithPin> locksmithPin;
  engine::Ref<engine::SpriteRenderer> sprite;
  float width = 1;
  float speed = 1;
  float direction = 0;
  float increaseRatio = 1.05f;
  float increaseSpeed = 25;
  float originalSpeed = 1;
  bool canReset = true;
  float rotZ = 0;

  // Whether the dot overlaps the pin now (bounds not included): a tap now
  // picks the lock. The dot is tinted green while it does.
  bool IsInsideDot() const;
  // A miss: the dot stops and takes a second to regain its starting speed.
  void ResetSpeed();
  // A hit: faster, up to 300, and the other way round.
  void IncreaseSpeed();
  void StartMoving() { direction = -1; }
  void StopMoving() { direction = 0; }

  void Start() override;
  void Update() override;

 private:
  engine::Tweener ramp_;
};

class LocksmithPin : public engine::Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr int kStepMin = 90;
  static constexpr int kStepMax = 249;
  static constexpr float kLowest = 20;
  static constexpr float kHighest = 340;
  static constexpr float kTurnSpeed = 440;

  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Ref<LocksmithDot> locksmithDot;
  float width = 1;

  // A new spot ahead of the dot's way, faded in when asked.
  void SetNewRotation(bool fadeIn);
  static float normaliseAngle(float value, float start, float end);
  // Where a step from `from` by `step` degrees lands: wrapped into
  // [0, 360), then kept from 20 to 340.
  static float NextAngle(float from, float step);

  void Start() override;

 private:
  engine::Tweener turn_;
  engine::Tweener fade_;
};

class LocksmithWiggle : public engine::Behaviour {
 public:
  static constexpr float kAngle = -35.9f;
  static constexpr float kSeconds = 3;

  void StartWiggling();
  void StopWiggling();

 private:
  engine::Tweener shake_;
};

}  // namespace game
