#pragma once
// The slingshot job's scene, registered under the job's scene name.
#include "engine/Transform.h"

namespace game {

struct SlingshotScene {
  static constexpr const char* kSceneName = "SlingshotGame";
  // Where the parts sit, in world units. The pouch rests a quarter below
  // the stone, inside the band its spring leaves alone.
  static constexpr engine::Vector3 kStoneAt{0, -3.6f, 0};
  static constexpr engine::Vector3 kBagGoalAt{0, -3.85f, 0};
  static constexpr engine::Vector3 kSlingshotAt{0, -4.4f, 0};
  static constexpr engine::Vector3 kLeftBandAt{-0.55f, -3.35f, 0};
  static constexpr engine::Vector3 kRightBandAt{0.55f, -3.35f, 0};
  static constexpr engine::Vector3 kMultiplierTextAt{0, 2.5f, -0.5f};
  static constexpr engine::Vector3 kBonusTextAt{0, 1.8f, -0.5f};
  static constexpr float kStoneRadius = 0.2f;
  static constexpr float kTouchRadius = 0.6f;
  static constexpr float kBalloonRadius = 0.25f;
  // A full pull straight down throws the stone to the top of the field.
  static constexpr float kPowerMultiplier = 1.6f;
  static constexpr float kBagDrag = 4;
  // Half the width the view shows at least: the outermost balloons drift
  // to 8.6 either side.
  static constexpr float kFieldHalfWidth = 9;

  static void Build();
};

void RegisterSlingshotContent();

}  // namespace game
