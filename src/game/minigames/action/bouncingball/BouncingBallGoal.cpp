/*
 * Turns a ball entering the goal's trigger into a score: it shows the effect, has the controller
 * pay and move the board, plays the sound and tells the cannon.
 */
#include "game/minigames/action/bouncingball/BouncingBallGoal.h"

#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "game/minigames/action/bouncingball/BouncingBallAudioController.h"
#include "game/minigames/action/bouncingball/BouncingBallCannon.h"
#include "game/minigames/action/bouncingball/BouncingBallGameController.h"

namespace game {

void BouncingBallGoal::Awake() {
  Handle(engine::kOnTriggerEnter2D, &BouncingBallGoal::OnTriggerEnter2D);
}

void BouncingBallGoal::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other && other->gameObject()->name() == BouncingBallCannon::kBallName) GotHit();
}

void BouncingBallGoal::GotHit() {
  if (hitEffect) {
    engine::GameObject* effect = engine::Instantiate(hitEffect);
    // Must happen before Score, which moves the goal; afterwards the burst would appear at the new
    // place.
    effect->transform()->set_position(transform()->position());
  }
  if (controller) controller->Score();
  if (BouncingBallAudioController* audio = BouncingBallAudioController::instance())
    audio->PlayGoalHitSound();
  // Follows Score, whose Reset empties the cannon's own line through NewPos, so the trail's
  // Scoring runs after that.
  if (cannon) cannon->GoalScored();
}

}  // namespace game
