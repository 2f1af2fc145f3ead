/*
 * Reacts to collisions with the cannon's ball, known by its object name: it drops an effect at the
 * first contact point and asks the shared audio controller for a bounce.
 */
#include "game/minigames/action/bouncingball/BouncingBallPin.h"

#include "engine/GameObject.h"
#include "game/minigames/action/bouncingball/BouncingBallAudioController.h"
#include "game/minigames/action/bouncingball/BouncingBallCannon.h"

namespace game {

void BouncingBallPin::Awake() {
  Handle(engine::kOnCollisionEnter2D, &BouncingBallPin::OnCollisionEnter2D);
}

void BouncingBallPin::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject || collision.gameObject->name() != BouncingBallCannon::kBallName)
    return;
  if (collisionEffect && collision.contactCount() > 0) {
    const engine::Vector2 at = collision.GetContact(0).point;
    // Parented to the pin but then placed in world space, so the pin's own turn does not shift the
    // spark.
    engine::GameObject* spark = engine::Instantiate(collisionEffect, transform());
    spark->transform()->set_position({at.x, at.y, 0});
  }
  if (BouncingBallAudioController* audio = BouncingBallAudioController::instance())
    audio->PlayBounceSound();
}

}  // namespace game
