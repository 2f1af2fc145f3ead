#pragma once
// The HUD's level bar: its fill is its horizontal scale, eased to each new
// value. The target survives scene changes, so a new city starts where the
// last one ended.
#include "engine/Behaviour.h"

namespace game {

class XpProgressBar : public engine::Behaviour {
 public:
  float animationTime = 0.5f;
  float emptyScaleX = 0.001f;
  float fullScaleX = 2.17f;
  // The running change.
  float startScaleX = 0;
  float startTime = 0;
  float endTime = 0;

  // The bar's target horizontal scale, shared and kept across scenes.
  static float& FillFactor();

  // Changes the bar to a fill of 0..1; more counts as 1, 0 or less as 0.
  void SetCapacity(float fillFactor);

  void Awake() override;

 private:
  engine::Routine Change();
  engine::Coroutine running_;
};

}  // namespace game
