#pragma once
// The runner's contacts with the items on the wall: gold pays, a booster
// speeds the runner up for a while, a blocker breaks and, unless the
// runner is boosted or just was, costs a life and stuns it.
#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/SceneManager.h"

namespace game {

class PipeGameController;
class PipeGamePlayer;

// Markers on the item templates.
class PipeGameGoldNugget : public engine::Behaviour {};
class PipeGameBlocker : public engine::Behaviour {};
class PipeGameBooster : public engine::Behaviour {};

class PipeGamePlayerCollision : public engine::Behaviour {
 public:
  static constexpr float kSpeedStep = 0.1f;
  static constexpr float kTopCreepSpeed = 12;
  static constexpr float kBoostSpeed = 15;
  static constexpr double kBoostSeconds = 5;
  static constexpr double kImmuneAfterBoost = 1;
  static constexpr double kStunSeconds = 2;
  static constexpr engine::Vector3 kWoodEffectOffset{0.1f, 0, 0};

  engine::Ref<PipeGamePlayer> player;
  engine::Prefab hitEffect;
  engine::Prefab destroyWoodEffect;
  engine::Prefab goldEffect;
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<PipeGameController> controller;
  bool boosted = false;
  float prevVelocity = 0;

  void HitSomething();
  void CollectGold();
  void StartSpeed();
  void SpeedIncrease();
  void BoostEnd();
  void CanCrash();
  void OnTriggerEnter(engine::Collider* other);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  bool Paused() const;
  engine::GameObject* Spawn(const engine::Prefab& effect, engine::Vector3 at,
                            engine::Quaternion rotation);
};

}  // namespace game
