#pragma once
// The ball: a press on it starts the aim, a drag of more than a unit
// throws it. It passes through rim and board on the way up and bounces off
// them on the way down; below the court it fades and comes back to its
// start.
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

namespace game {

class BasketballController;

class Basketball : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "Basketball";
  static constexpr const char* kGoalName = "Goal";
  // A drag longer than this throws.
  static constexpr float kReleaseDistance = 1;
  static constexpr float kFollowRate = 15;
  static constexpr float kMaxSlant = 0.3f;
  static constexpr float kSlantGain = 1.05f;
  static constexpr float kThrownGravity = 5;
  static constexpr engine::Vector3 kThrownScale{0.75f, 0.75f, 1};
  static constexpr float kShrinkSeconds = 0.6f;
  // Below this height a falling ball has left the court.
  static constexpr float kOutBelow = -2;
  static constexpr float kRestDepth = -1;
  static constexpr float kFallingDepth = -0.4f;
  static constexpr float kGlowDepth = 0.05f;
  static constexpr float kFadeOutSeconds = 0.25f;
  static constexpr float kHiddenSeconds = 0.3f;
  static constexpr float kFadeInSeconds = 0.1f;

  engine::Ref<BasketballController> controller;
  engine::Ref<engine::Transform> startTransform;
  engine::Ref<engine::SpriteRenderer> basketballGlow;
  engine::Ref<engine::AudioSource> basketballBounce;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Rigidbody2D> body;
  engine::Ref<engine::CircleCollider2D> circleCollider;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Vector3 startPos{0, 0, 0};
  engine::Vector3 endPos{0, 0, 0};
  engine::Vector3 direction{0, 0, 0};
  engine::Vector3 offset{0, 0, 0};
  float distance = 0;
  engine::Tweener scaleID;
  bool thrown = false;
  bool aiming = false;
  engine::Ease scaleType = engine::Ease::OutQuad;
  float power = 50;
  int multiplier = 1;

  // The throw of a drag from `from` to `to`: straight up for a straight
  // drag, the sideways speed growing with the slant and capped at 0.3.
  static engine::Vector3 ThrowDirection(engine::Vector3 from, engine::Vector3 to);

  // The throw is over: in the lives mode a throw that scored nothing costs
  // a life; the ball fades and comes back.
  void ResetPosition(bool loseLife = true);
  // Back at the start at once, ready for the next throw.
  void reset();
  void CalculateDirection();
  void Release();
  void Throw();
  void IncreaseMultiplier();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnCollisionEnter2D(const engine::Collision2D& collision);
  engine::Camera* Cam();
  engine::Vector3 Pointer();
  engine::Routine Return();
  bool Lives() const;
};

}  // namespace game
