/*
 * Ends a ball's flight when it hits the floor, with a splash and a sound.
 */
#include "game/minigames/action/bouncingball/BouncingBallBottomCollider.h"

#include "engine/GameObject.h"
#include "game/minigames/action/bouncingball/BouncingBallAudioController.h"
#include "game/minigames/action/bouncingball/BouncingBallCannon.h"

namespace game {

void BouncingBallBottomCollider::Awake() {
  Handle(engine::kOnCollisionEnter2D, &BouncingBallBottomCollider::OnCollisionEnter2D);
}

void BouncingBallBottomCollider::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* ball = collision.gameObject;
  // Anything but a ball is left alone.
  if (!ball || ball->name() != BouncingBallCannon::kBallName) return;
  if (splashEffect) {
    // Parented to the floor and not to the ball, so the splash outlives the ball.
    engine::GameObject* splash = engine::Instantiate(splashEffect, transform());
    splash->transform()->set_position(ball->transform()->position() +
                                      engine::Vector3{0, kSplashAbove, 0});
    splash->transform()->set_eulerAngles({-90, 0, 0});
  }
  if (BouncingBallAudioController* audio = BouncingBallAudioController::instance())
    audio->PlayBottomSound();
  // Comes last, after the splash has taken the ball's position. The ball's own OnDestroy then
  // tells the cannon, so nothing need be reported from here.
  engine::Destroy(ball);
}

}  // namespace game
