/*
 * Removes a fired ball that has come to rest and tells its cannon whenever the ball is destroyed.
 */
#include "game/minigames/action/bouncingball/BouncingBallBall.h"

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "game/minigames/action/bouncingball/BouncingBallCannon.h"

namespace game {

void BouncingBallBall::Awake() { Handle("CheckVelocity", &BouncingBallBall::CheckVelocity); }

void BouncingBallBall::Start() {
  rbd2 = GetComponent<engine::Rigidbody2D>();
  InvokeRepeating("CheckVelocity", kFirstCheckSeconds, kCheckSeconds);
}

// The first slow check only marks the ball. Slow at 0.5 s, fast at 2 s and slow at 3.5 s still
// removes it at 3.5 s.
void BouncingBallBall::CheckVelocity() {
  if (!rbd2 || glm::length(rbd2->velocity()) >= kRestSpeed) return;
  if (check1)
    engine::Destroy(gameObject());
  else
    check1 = true;
}

void BouncingBallBall::OnDestroy() {
  if (cannon) cannon->BallDestroyed();
}

}  // namespace game
