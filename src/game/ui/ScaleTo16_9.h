#pragma once
// Shrinks content on screens wider than about 16:9, and checks again on
// every 60th frame, ten times, in case the screen settles late.
#include <cstdint>

#include "engine/Behaviour.h"

namespace game {

class ScaleTo16_9 : public engine::Behaviour {
 public:
  static constexpr float kWidestRatio = 1.7888889f;
  static constexpr float kBaseRatio = 1.6666666f;
  static constexpr int kChecks = 10;

  int32_t tries = 0;

  // The scale for the current screen.
  static float ScaleFor(float ratio) { return 1 / (ratio / kBaseRatio); }

  void Awake() override;
  void Update() override;
};

}  // namespace game
