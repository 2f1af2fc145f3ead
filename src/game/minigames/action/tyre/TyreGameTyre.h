#pragma once
// The tyre: it bounces off whatever it lands on, is slammed down by a tap
// and sets the game's own gravity while it lives.
#include "engine/Behaviour.h"
#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"

namespace game {

class TyreGameTyre : public engine::Behaviour {
 public:
  static constexpr engine::Vector3 kResetAt{-5, 1.5f, 0};
  static constexpr float kSoundGapSeconds = 0.1f;
  static constexpr float kBounceEffectAhead = 0.1f;

  static TyreGameTyre* instance();

  engine::Ref<engine::Rigidbody2D> rb2d;
  float jumpforce = 8;
  float downForce = 600;
  bool canPlaySound = true;
  bool canDown = false;
  engine::Vector2 startGravity{0, 0};
  engine::Vector2 gravity{0, -20};
  engine::Prefab deathEffect;
  engine::Prefab bounceEffect;
  engine::Vector2 savedVel{0, 0};
  float savedAngularVel = 0;
  bool canBeSpiked = true;

  // A tap: pushes the tyre down once per contact.
  void Bounce();
  void ResetPosition();
  // A spike's hit, 1 s after it: a life and the track afresh, once per
  // bounce.
  void Spiked();
  void CanPlay();
  // The sprite on the tyre's first child.
  void ShowSprite(bool shown);
  bool SpriteShown() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCollisionEnter2D(const engine::Collision2D& collision);
  void OnCollisionStay2D(const engine::Collision2D& collision);

  bool started_ = false;
};

}  // namespace game
