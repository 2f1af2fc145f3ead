#pragma once
// A balloon that rises from below and drifts from side to side within its
// bounds until a thrown stone pops it or it leaves over the top. Its value,
// written on it, grows with its speed and drift.
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"

namespace game {

class SlingshotAudioController;
class SlingshotGameController;

class Balloon : public engine::Behaviour {
 public:
  static constexpr const char* kStoneName = "StoneParent";
  static constexpr const char* kTextName = "Text";
  static constexpr int kMostGold = 20;
  static constexpr float kTopY = 7;
  static constexpr float kDriftForce = 1;
  static constexpr float kFloatingNumberSeconds = 2;

  // The value of a balloon of that motion at that salary per item: the
  // whole part of their product plus 2, at most 20.
  static int GoldValue(float moveSpeed, float sideSpeed, float sideMovement, int salaryPerItem);

  float moveSpeed = 0;
  float maxX = 0;
  float minX = 0;
  float sideMovement = 0;
  float sideSpeed = 0;
  engine::Prefab deathEffect;
  int goldValue = 0;
  bool dirRight = false;
  engine::Ref<engine::Rigidbody2D> rb2d;
  engine::Ref<SlingshotGameController> slingGameController;
  engine::Ref<SlingshotAudioController> audioController;
  engine::Prefab floatingNumber;

  void GetShot();
  void DeathEffect();
  static engine::Color randomColor();
  int CalculateGoldValue() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnTriggerEnter2D(engine::Collider2D* other);
  engine::Routine MoveUp();

  engine::Color color_ = engine::Color::white();
  bool popped_ = false;
};

}  // namespace game
