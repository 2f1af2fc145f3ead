#pragma once
// The clear button: takes every pin away, resets the multiplier and moves
// goal and cannon, then rests grey for 15 s. Grey while a ball is in
// flight too.
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class BouncingBallPinPlacement;

class BouncingBallClearBoardButton : public engine::Behaviour {
 public:
  static constexpr float kRestSeconds = 15;
  static constexpr float kPlaceHoldSeconds = 0.01f;
  static constexpr float kGreyAlpha = 0.4f;

  engine::Ref<BouncingBallPinPlacement> pinner;
  bool canClick = true;
  // The 15-second rest is running.
  bool isCountingDown = false;

  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Ref<engine::TextLabel> text;

  // Active again, when the cannon can shoot.
  void EnableClick();
  // Grey: taps do nothing.
  void DisableClick();
  void CanPlace();
  void SetIsCountingDownToFalse();
  void Clicked();

  void Awake() override;
};

}  // namespace game
