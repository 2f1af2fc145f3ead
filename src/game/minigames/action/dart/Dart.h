#pragma once
// One thrown dart of the pool. Its first child is the visual, which turns
// over when the dart falls off the board.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class Dart : public engine::Behaviour {
 public:
  // Darts that land nearer than this to a stuck dart knock it off.
  static constexpr float kKnockOffDistance = 0.45f;
  static constexpr float kFallDrop = 7.5f;
  static constexpr float kFallSeconds = 0.8f;
  static constexpr float kDeactivateAfter = 2.0f;

  // After the delay: a miss (killSelf) falls; otherwise every other active
  // dart of the pool near this one falls and this one stays.
  void CheckCollision(float delay, bool killSelf = false);
  // Back to the pool.
  void Deactivate();

  // The visual child, or null.
  engine::Transform* Visual() const;

  void Awake() override;
  // Back in the pool, its pending check and return go with it: a dart
  // knocked off twice must not leave the board again when it is lent out
  // anew.
  void OnDisable() override;

 private:
  void checkCollision(bool killSelf);
  void fall();
};

}  // namespace game
