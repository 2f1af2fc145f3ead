#pragma once
// The player's glass: it follows the finger left and right along the floor,
// fills from the streams that land in it, and once full it is paid for and
// swapped: it slides off to the right, comes back empty from the left.
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"

namespace game {

class MilkshakeController;

class MilkshakeGlass : public engine::Behaviour {
 public:
  // The fill animation's end calls "Full" on the glass.
  static constexpr const char* kFull = "Full";
  static constexpr const char* kFillState = "GlassFillAnimation";
  static constexpr const char* kFillTrigger = "Fill";
  static constexpr const char* kEmptyTrigger = "Empty";
  static constexpr float kEmptyAnimatorSpeed = 10;
  // A full glass leaves at the right and comes back from the left, at this
  // many units a second.
  static constexpr float kAwayX = 15;
  static constexpr float kTravelSpeed = 35;
  // The glass keeps up with the finger by this share of the way a second.
  static constexpr float kFollowRate = 17.5f;
  // Let go beyond these, the glass drifts back toward the rest points.
  static constexpr float kFarLeft = -6.75f;
  static constexpr float kLeftRest = -5.5f;
  static constexpr float kFarRight = 6.75f;
  static constexpr float kRightRest = 5.5f;
  static constexpr double kPouringSoundBlockSeconds = 1;

  engine::Ref<MilkshakeController> controller;
  engine::Ref<engine::GameObject> liquidObject;
  engine::Ref<engine::SpriteRenderer> liquidSprite;
  engine::Ref<engine::SpriteRenderer> foamSprite;
  engine::Ref<engine::GameObject> foamObject;
  engine::Ref<engine::Transform> foamPosTransform;
  engine::Ref<engine::AudioSource> pouringSource;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Camera> cam;
  // 0 empty to 1 full.
  float amount = 0;
  bool followMouse = false;
  bool isPlayingSound = false;

  void Awake() override;
  void Update() override;

  // Liquid of that colour lands in the glass: `a` more of a glass.
  void Fill(engine::Vector3 pos, engine::Color color, float a);
  void Full();
  void PlayFillAnimation();
  void PlayEmptyAnimation();

 private:
  void Arrived();
  engine::Routine UnblockPouringSound();
};

}  // namespace game
