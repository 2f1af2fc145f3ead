/*
 * Steps a living animal by its transform once a frame while it is set moving and the controller is
 * not paused, and hands it over to physics once it is shot. The controller supplies the speed
 * factors and decides whether a hit counts, so an animal without one stands still and ignores
 * shots. Turns change only the sign of one part of Direction, so the pace along each axis stays as
 * the start direction set it.
 */
#include "game/minigames/action/hunter/HunterAnimal.h"

#include <cmath>

#include "game/minigames/action/hunter/HunterGameController.h"

namespace game {

engine::Vector2 HunterAnimal::StartDirection(BirdMoveType type) const {
  switch (type) {
    case BirdMoveType::WILD:
      return DirectionWildBird;
    case BirdMoveType::EASY:
      return DirectionEasyBirdUp;
    default:
      return Direction_default;
  }
}

void HunterAnimal::Awake() { Handle(kGetShot, &HunterAnimal::GetShot); }

void HunterAnimal::Start() {
  rb2d = GetComponent<engine::Rigidbody2D>();
  IsDead = false;
}

void HunterAnimal::Update() {
  if (IsMoving && !IsDead && Controller && !Controller->isPaused) Move();
}

float HunterAnimal::Speed() const {
  if (!Controller) return 0;
  switch (MoveType) {
    case BirdMoveType::WILD:
      return Controller->BirdSpeedFactor * 1.5f;
    case BirdMoveType::EASY:
      return Controller->BirdSpeedFactor * 0.7f;
    case BirdMoveType::FOX:
      return Controller->FoxSpeedFactor;
    default:
      return Controller->BirdSpeedFactor;
  }
}

void HunterAnimal::Move() {
  // Once a frame, whatever the frame's length. The transform carries the
  // kinematic body along.
  const engine::Vector2 step = Direction * (Controller ? Controller->MoveSpeedFactor : 0) * Speed();
  // A wild bird with direction (0.5, 1), move factor 1 and bird factor 0.025 has speed 0.0375, so
  // it goes 0.01875 across and 0.0375 up; z is kept.
  engine::Vector3 p = transform()->position();
  transform()->set_position({p.x + step.x, p.y + step.y, p.z});
}

void HunterAnimal::GetShot() {
  if (Controller) Controller->BirdClicked(this);
}

void HunterAnimal::DieAnimation() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool(kDieParameter, true);
  // Gravity acts from here on. BirdClicked sets IsDead before this call, so Update no longer moves
  // the transform against the fall.
  if (rb2d) rb2d->bodyType = engine::RigidbodyType2D::Dynamic;
  if (Particles) Particles->SetActive(true);
}

void HunterAnimal::SetStartDirection() { Direction = StartDirection(MoveType); }

// The absolute value makes a repeated call harmless: a bird already rising keeps rising, where a
// plain negation would send it down.
void HunterAnimal::FlyUp() { Direction.y = std::abs(Direction.y); }

void HunterAnimal::FlyDown() { Direction.y = -std::abs(Direction.y); }

void HunterAnimal::FlyRight() {
  Direction.x = std::abs(Direction.x);
  if (engine::SpriteRenderer* sprite = Sprite()) sprite->flipX = false;
}

void HunterAnimal::FlyLeft() {
  Direction.x = -std::abs(Direction.x);
  if (engine::SpriteRenderer* sprite = Sprite()) sprite->flipX = true;
}

engine::SpriteRenderer* HunterAnimal::Sprite() const {
  return gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
}

}  // namespace game
