#pragma once
// The store sorter's conveyor. Started, it runs up to its speed and then
// speeds up step by step while items come faster; stopped, it runs down and
// keeps the speed it reached for the next start. Its texture scrolls with
// the speed. Its first child is where items land on it.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace game {

class StoreSorterBandHandler : public engine::Behaviour {
 public:
  static constexpr float kRunUpSeconds = 1;
  static constexpr float kStepSeconds = 2.5f;
  static constexpr float kSpeedStep = 0.25f;
  static constexpr float kTopSpeed = 6;
  static constexpr float kRateStep = 0.05f;
  static constexpr float kShortestRate = 0.4f;
  static constexpr float kLongestRate = 2;

  std::shared_ptr<engine::Material> material;
  float speedX = 2;
  float oldSpeedX = 2;
  // Seconds between items, and the length of an item's rise.
  float spawnRate = 0.85f;
  float offsetX = 0;
  float offsetY = 0;
  bool started = false;

  void StartBand();
  void StopBand();
  void IncreaseOffset(float x, float y);
  engine::Routine IncreaseSpeed();

  void Start() override;
  void Update() override;

 private:
  void TweenSpeed(float from, float to, bool thenRamp);

  engine::Tweener speedTween_;
  engine::Coroutine ramp_;
};

}  // namespace game
