#pragma once
// The stone in the slingshot's pouch. A press on its touch area starts a
// pull: the stone follows the finger, at most 3 units from where the finger
// first touched, and the pouch with it; the release throws it the other
// way, harder the farther the pouch was pulled. 1.4 s later it is back at
// rest and the shot's multiplier starts over.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Tween.h"

namespace game {

class SlingshotAudioController;
class SlingshotGameController;

class SlingshotShooting : public engine::Behaviour {
 public:
  static constexpr const char* kReset = "Reset";
  static constexpr float kPullRadius = 3;
  static constexpr float kFollowRate = 15;
  static constexpr engine::Vector3 kPouchBelowStone{0, -0.25f, -0.3f};
  static constexpr engine::Vector3 kFlightScale{0.6f, 0.6f, 1};
  static constexpr float kFlightScaleSeconds = 1.3f;
  static constexpr float kFlightGravity = 2;
  static constexpr float kMostPower = 10;
  static constexpr float kPouchFollow = 0.7f;
  static constexpr float kResetSeconds = 1.4f;

  engine::Ref<engine::Transform> startTransform;
  engine::Ref<SlingshotAudioController> audioController;
  engine::Ref<engine::Transform> stoneSprite;
  engine::Ref<engine::GameObject> foreground;
  engine::Ref<engine::Transform> bag;
  engine::Ref<SlingshotGameController> controller;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Rigidbody2D> bagrb2d;
  engine::Ref<engine::Rigidbody2D> rb2d;
  engine::Ref<engine::Collider2D> circleCollider;
  engine::Ref<engine::Collider2D> touchCollider;
  engine::Vector3 startPos{0, 0, 0};
  engine::Vector3 endPos{0, 0, 0};
  engine::Vector3 direction{0, 0, 0};
  bool thrown = false;
  bool aiming = false;
  bool startedAiming = false;
  bool paused = true;
  engine::Ease scaleType = engine::Ease::Linear;
  // The running scale tween of the picture.
  engine::Tweener scaleID;
  engine::Vector3 startScale{1, 1, 1};
  float power = 0;
  float powerMultiplier = 1;
  float distance = 0;

  void Shoot();
  void Reset();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Camera* Cam();
  engine::Vector3 PointerWorld();
};

}  // namespace game
