#pragma once
// The kick's power gauge: a pin sweeps from the left end of the gauge to
// the right end and starts again from the left until it is stopped; where
// it stood is the reading, 0 at the left end and 1 at the right.
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

namespace game {

class SoccerGameGradient : public engine::Behaviour {
 public:
  static constexpr float kSweepSeconds = 1.05f;
  static constexpr float kPinDepth = -0.2f;

  engine::Ref<engine::SpriteRenderer> backgroundSprite;
  engine::Ref<engine::SpriteRenderer> pinSprite;
  engine::Ease easeType = engine::Ease::OutQuint;
  engine::Tweener moveID;
  float startPos = -1.5f;  // the pin's local x at rest: the gauge's left end
  float value = 0;

  void StartMoving();
  // Takes the reading and puts the pin back at rest.
  void StopMoving();
  void Reset();
};

}  // namespace game
