#pragma once
// A bird or a fox of the field. Alive it moves its kinematic body by its
// direction once a frame, scaled by its kind's speed; shot, it falls under
// gravity until the catch area below the field takes it.
#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"

namespace game {

class HunterGameController;

enum class BirdMoveType { DIAGONAL = 0, WILD = 1, EASY = 2, FOX = 3 };

class HunterAnimal : public engine::Behaviour {
 public:
  static constexpr const char* kGetShot = "GetShot";
  static constexpr const char* kDieParameter = "die";

  engine::Ref<engine::GameObject> Particles;
  engine::Ref<HunterGameController> Controller;
  bool IsDead = false;
  BirdMoveType MoveType = BirdMoveType::DIAGONAL;
  // The step a frame before the speed factors.
  engine::Vector2 Direction{1, 1};
  bool IsMoving = false;
  engine::Ref<engine::Rigidbody2D> rb2d;
  static constexpr engine::Vector2 kEasyBirdUp{1.2f, 0.4f};
  static constexpr engine::Vector2 kWildBird{0.5f, 1};
  static constexpr engine::Vector2 kDefault{1, 1};
  engine::Vector2 DirectionEasyBirdUp = kEasyBirdUp;
  engine::Vector2 DirectionWildBird = kWildBird;
  engine::Vector2 Direction_default = kDefault;

  // The direction a bird of that kind starts with, upward and rightward.
  engine::Vector2 StartDirection(BirdMoveType type) const;
  // The speed factor of its kind, from the controller's factors.
  float Speed() const;

  void Move();
  void GetShot();
  void DieAnimation();
  void SetStartDirection();
  void FlyUp();
  void FlyDown();
  void FlyRight();
  void FlyLeft();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::SpriteRenderer* Sprite() const;
};

}  // namespace game
