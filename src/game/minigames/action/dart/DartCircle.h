#pragma once
// A shrinking ring on the board: a scoring mode the game keeps for scene
// controls but does not drive. The smaller the ring when it is scored, the
// more it pays.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace game {

class DartController;

class DartCircle : public engine::Behaviour {
 public:
  static constexpr float kMinTime = 1;
  static constexpr float kMaxTime = 2;
  static constexpr float kSpeedUp = 0.05f;
  // The rim's radius at scale 1, in world units.
  static constexpr float kRimRadius = 0.123f * 24;
  static constexpr float kBoardCentreY = -0.45f;

  engine::Ref<DartController> controller;
  // Seconds of one shrink.
  float time = kMaxTime;
  // The running shrink.
  engine::Tweener leanID;

  // Throws an unscored dart at the rim and pays by the ring's size.
  int GetCash(int SalaryPerItem);
  // Starts the shrink again from full size; faster on request.
  void Reset(bool increaseSpeed = false);
  // A point on the rim.
  engine::Vector3 RandomPosition();

  void Start() override;
};

}  // namespace game
