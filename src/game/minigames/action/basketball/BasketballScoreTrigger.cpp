/*
 * Turns the ball's entry into the zone into a call of the controller's Score.
 */
#include "game/minigames/action/basketball/BasketballScoreTrigger.h"

#include "engine/Collision2D.h"
#include "engine/Rigidbody2D.h"
#include "game/minigames/action/basketball/Basketball.h"
#include "game/minigames/action/basketball/BasketballController.h"

namespace game {

void BasketballScoreTrigger::Awake() {
  Handle(engine::kOnTriggerEnter2D, &BasketballScoreTrigger::OnTriggerEnter2D);
}

void BasketballScoreTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
  // The ball is known by its object's name, so the name given by the scene builder must stay the
  // same constant.
  if (!other || !controller || other->gameObject()->name() != Basketball::kObjectName) return;
  // Speed is read at the moment of entry; a ball moving exactly level does not score either.
  engine::Rigidbody2D* ball = other->attachedRigidbody();
  // Rising through the zone is no basket.
  if (ball && ball->velocity().y < 0) controller->Score();
}

}  // namespace game
