#pragma once
// The hoop, on a kinematic body: it glides to a new place over 0.5 s on
// the physics steps, smoothly in and out.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"

namespace game {

class BasketballGoal : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "Goal";
  static constexpr engine::Vector3 kStartPosition{0, 1.56f, 0};
  static constexpr float kGlideSeconds = 0.5f;
  static constexpr float kMaxX = 4;
  static constexpr float kMinY = 0.75f;
  static constexpr float kMaxY = 2.1f;

  engine::Ref<engine::Rigidbody2D> body;
  engine::Vector3 newPos{0, 0, 0};

  // x uniform in [-4, 4] held within ±maxDistance, height uniform in
  // [0.75, 2.1].
  void MoveToRandomPosition(float maxDistance = 10);
  // A glide under way gives way to the new one.
  void MoveToPosition(engine::Vector3 pos);
  void MoveToStartPosition();
  bool Gliding() const { return glide_.running(); }

  void Awake() override;

 private:
  engine::Routine smoothMove(engine::Vector3 current, engine::Vector3 target);

  engine::Coroutine glide_;
};

}  // namespace game
