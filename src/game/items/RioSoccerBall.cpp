/*
 * The stored preference is read at two moments: a 1 at Awake removes the ball, a 1 first seen by
 * Update schedules one delayed start.
 */
#include "game/items/RioSoccerBall.h"

#include "engine/PlayerPrefs.h"

namespace game {

void RioSoccerBall::Awake() {
  if (engine::PlayerPrefs::GetInt(kBallPref, 0) != 1) return;
  animated = true;
  engine::Destroy(gameObject());
}

void RioSoccerBall::Update() {
  if (animated || engine::PlayerPrefs::GetInt(kBallPref, 0) != 1) return;
  animated = true;
  Invoke(
      "StartBall",
      [this] {
        if (BallAnimator) BallAnimator->set_enabled(true);
      },
      kStartDelaySeconds);
}

}  // namespace game
