/*
 * Steers one paddle each frame by setting its vertical speed, either tracking the ball or holding
 * a short jink, then keeps it inside the limits given by the PongController. Start takes the
 * view's proportions from that controller, so the controller must have measured the camera by
 * then; otherwise ratio stays 1.
 */
#include "game/minigames/action/pong/PongComputerAI.h"

#include <algorithm>
#include <random>

#include "engine/Time.h"
#include "engine/World.h"
#include "game/minigames/action/pong/PongController.h"

namespace game {

void PongComputerAI::Start() {
  if (!ball) ball = engine::GameObject::Find("PongBall");
  if (controller && controller->cameraWidth > 0)
    ratio = controller->cameraHeight / controller->cameraWidth;
}

void PongComputerAI::Update() {
  if (!rb || !ball || !controller) return;
  const float dt = static_cast<float>(engine::Time::deltaTime());
  auto& random = engine::World::Current().random();
  const float ballX = ball->transform()->position().x;
  const float ballY = ball->transform()->position().y;
  const float line = transform()->position().x - kJinkLine;
  float vy = rb->velocity().y;
  // The ball crossing the line toward the paddle.
  if (lastBallPositionX < line && ballX >= line) {
    // Drawn once per crossing: 40 of the 99 values jink up, 40 jink down, and 19 start no jink.
    const int r = std::uniform_int_distribution<int>(1, 99)(random);
    if (r <= 40) {
      vy = speed;
    } else if (r <= 80) {
      vy = -speed;
    } else {
      vy = 0;
    }
    if (r <= 80) {
      isTwisting = true;
      timePassedTwisting = 0;
    }
  }
  if (isTwisting) {
    // During a jink vy keeps the body's own velocity, and the redraw timer stands still.
    timePassedTwisting += dt;
    if (timePassedTwisting >= kJinkSeconds) isTwisting = false;
  } else {
    timePassed += dt;
    if (timePassed >= kRedrawSeconds) {
      timePassed = 0;
      // On a 16:9 view ratio is 0.5625, so a draw between 2.5 and 12 becomes about 1.4 to 6.75.
      speed = std::uniform_real_distribution<float>(kSlowest, kFastest)(random) * ratio;
    }
    const float at = transform()->position().y;
    if (ballY > at + kDeadZone)
      vy = speed;
    else if (ballY < at - kDeadZone)
      vy = -speed;
    else
      vy = 0;
  }
  rb->set_velocity({0, vy});
  const engine::Vector3 p = transform()->position();
  const float y = std::clamp(p.y, controller->PaddleMinY(), controller->PaddleMaxY());
  if (y != p.y) {
    // Transform and body are moved together, so neither keeps the height outside the limits.
    transform()->set_position({p.x, y, p.z});
    rb->set_position({p.x, y});
  }
  lastBallPositionX = ballX;
}

}  // namespace game
