#pragma once
// One rocket of a level's queue: it waits above the path, rides the path
// spinning from `delay` seconds after its creation, can be fired from
// `delay` + 0.01 s, and once fired flies straight along its own up axis,
// a fixed step a frame, until it hits a target or, 1.5 s on, counts as a
// miss and goes.
#include "engine/Behaviour.h"
#include "engine/SceneManager.h"

namespace game {

class RocketGameLevel;

class RocketGameRocket : public engine::Behaviour {
 public:
  static constexpr float kReadyAfter = 0.01f;
  static constexpr float kFlightSeconds = 1.5f;
  // How long a spawned effect stays before it goes.
  static constexpr float kEffectSeconds = 2;

  float rotateSpeed = 0;
  float moveSpeed = 0.5f;
  int delay = 0;
  bool launched = false;
  engine::Prefab flameEffect;
  bool ready = false;

  virtual void Setup();
  virtual void MoveAlongPath();
  virtual void Launch();
  virtual void Missed();
  void GoReady();
  void FlameEffect();

  // The level this rocket belongs to: its parent's.
  virtual RocketGameLevel* Level() const;

  void Awake() override;
  void Start() override;

 protected:
  engine::Routine Rotate();
  engine::Routine MoveForward();
  void StopRotating();
  // Takes a life from the controller's lives row.
  static void TakeLife(const RocketGameLevel& level);

  engine::Coroutine rotating_;
};

}  // namespace game
