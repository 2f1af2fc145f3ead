#pragma once
// What the tyre meets on a level: spikes, the goal and the trigger under
// the track that catches a fall.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"

namespace game {

class TyreGameTyre;

class TyreGameSpike : public engine::Behaviour {
 public:
  static constexpr float kSpikeSeconds = 1;
  static constexpr float kCooldownSeconds = 1.55f;

  engine::Ref<TyreGameTyre> tyre;
  bool cooldown = false;

  void SpikeTyre();
  void OffCooldown();

  void Awake() override;

 private:
  void OnTriggerEnter2D(engine::Collider2D* other);
};

class TyreGameGoal : public engine::Behaviour {
 public:
  static constexpr float kArrivedWithin = 0.05f;
  static constexpr float kSmallestScale = 0.3f;
  static constexpr float kNextLevelSeconds = 3;
  static constexpr int kLivesBack = 2;

  engine::Prefab tyreSprite;
  engine::Prefab goalEffect;
  engine::Ref<engine::GameObject> extraTyre;
  engine::Ref<engine::Transform> goalPos;
  float moveSpeed = 4;
  float scaleSpeed = 20;

  void LevelComplete();

  void Awake() override;

 private:
  void OnTriggerEnter2D(engine::Collider2D* other);
  engine::Routine MoveExtraTyre();
  engine::Routine ScaleDownExtraTyre();
};

class TyreGameBottomCollider : public engine::Behaviour {
 public:
  void Awake() override;

 private:
  void OnTriggerEnter2D(engine::Collider2D* other);
};

// Which tyre a collider belongs to, or null.
TyreGameTyre* TyreOf(const engine::Collider2D* collider);

}  // namespace game
