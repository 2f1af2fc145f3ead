/*
 * Turns the ball's trigger contacts into new velocities and points, choosing by the tag of what it
 * touched. Awake binds both handlers: entering a trigger answers the hit once, while staying in an
 * outer wall keeps sending the ball out of it. Speeds, scores and serves belong to the
 * PongController.
 */
#include "game/minigames/action/pong/PongBall.h"

#include <cmath>

#include "engine/Collision2D.h"
#include "engine/Rigidbody2D.h"
#include "game/minigames/action/pong/PongController.h"

namespace game {

void PongBall::Awake() {
  Handle(engine::kOnTriggerEnter2D, &PongBall::OnTriggerEnter2D);
  Handle(engine::kOnTriggerStay2D, &PongBall::OnTriggerStay2D);
}

void PongBall::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !controller) return;
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (!body) return;
  engine::GameObject* hit = other->gameObject();
  const engine::Vector2 v = body->velocity();
  if (hit->CompareTag(PongController::kPlayerTag)) {
    const float speed = controller->getNextSpeed();
    const float dy = transform()->position().y - hit->transform()->position().y;
    // With v = (8, 2) and a hit 0.4 above the paddle's centre, a speed of 6 gives (-6, 0.4 * 5 + 2
    // * 0.5) = (-6, 3).
    body->set_velocity({v.x > 0 ? -speed : speed, dy * kAngleFactor + v.y * kKeptVertical});
    if (soundBrickHit) soundBrickHit->Play();
  } else if (hit->CompareTag(PongController::kOuterWallTag)) {
    body->set_velocity({v.x, -v.y});
  } else if (hit->CompareTag(PongController::kScoreWallLeftTag) ||
             hit->CompareTag(PongController::kScoreWallRightTag)) {
    // A point while the game is over (the centred ball) counts nothing.
    if (controller->hasEnded) return;
    const bool playerScored = hit->CompareTag(PongController::kScoreWallRightTag);
    if (playerScored)
      ++controller->scoreLeft;
    else
      ++controller->scoreRight;
    // Comes before the reset: a deciding point sets hasEnded here, so the ball is then centred but
    // not served.
    controller->checkGameStatus(playerScored);
    if (soundScoreWallHit) soundScoreWallHit->Play();
    controller->resetBall(0);
  }
}

void PongBall::OnTriggerStay2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag(PongController::kOuterWallTag)) return;
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (!body) return;
  // Away from the wall it is in, so it cannot stick there.
  const engine::Vector2 v = body->velocity();
  const bool wallAbove = other->gameObject()->transform()->position().y > 0;
  // Sets the sign instead of flipping it, so repeated calls in the same wall agree: in the upper
  // wall 3 and -3 both become -3.
  body->set_velocity({v.x, wallAbove ? -std::abs(v.y) : std::abs(v.y)});
}

}  // namespace game
