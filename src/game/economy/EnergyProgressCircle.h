#pragma once
// The HUD's energy gauge: a needle that swings to the player's energy fill.
// Screens that end a job set WaitForPopups, so the needle moves only after
// every popup has closed and the player can see it.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class EnergyProgressCircle : public engine::Behaviour {
 public:
  // Needle angle of an empty gauge: 45 degrees past the scale's start.
  static constexpr float kEmptyRotation = -200;

  // Needle angles (degrees) at the smallest non-zero fill and when full.
  float minRotation = -155;
  float maxRotation = -10;
  float animationTime = 0.5f;
  // Warnings shown when bad weather eats energy the player has no item for.
  engine::Ref<engine::GameObject> SunEffect;
  engine::Ref<engine::GameObject> RainEffect;
  engine::Ref<engine::GameObject> SnowEffect;
  // Energy over maximum energy; may be unset.
  engine::Ref<engine::TextLabel> Text;
  // A fill change is waiting for the popups to close.
  bool waitingForPopups = false;

  // Shared by every gauge of the run; screens set it before the city reloads.
  static bool& WaitForPopups();
  // The needle's target angle, kept across scenes (-155 at program start).
  static float& Rotation();
  // The running move: the angle it starts from and its engine-clock times.
  static float& startRotationX();
  static float& startTime();
  static float& endTime();

  // Moves the needle to a fill of 0..1 (clamped). Dropped while an earlier
  // call waits for the popups.
  void SetCapacity(float fillFactor);

  void Awake() override;

 private:
  engine::Routine Move(float fillFactor);
  void ApplyAngle(float degrees);
};

}  // namespace game
