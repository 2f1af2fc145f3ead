#pragma once
// The paddle job's test ground: the scene loaded with the launch key it
// reads, the overlay tapped away, and points made by putting the ball on a
// goal line.
#include <string>

#include "GameTest.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/pong/PongBall.h"
#include "game/minigames/action/pong/PongContent.h"
#include "game/minigames/action/pong/PongController.h"

namespace pong_test {

class PongGameTest : public testing_support::GameTest {
 protected:
  game::PongController* Load(const std::string& userJobId = "503") {
    using game::ParameterPassing;
    if (userJobId.empty())
      ParameterPassing::ClearParameter("user_job_id");
    else
      ParameterPassing::PutParameter("user_job_id", userJobId);
    engine::SceneManager::LoadScene(game::PongScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::PongController>();
    return game_;
  }
  static engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // The overlay's press starts the first game.
  bool TapToPlay() {
    world().input().PointerDown(OnScreen({0, 0, 0}));
    world().input().PointerUp(OnScreen({0, 0, 0}));
    Frames(2);
    return game_ && !game_->hasEnded && game_->player && !engine::GameObject::Find("PongRestart");
  }
  engine::Rigidbody2D* BallBody() const { return game_->ball->GetComponent<engine::Rigidbody2D>(); }
  // 'P' the player scores (the ball on the right goal line), 'O' the
  // opponent.
  void Points(const std::string& who) {
    for (char c : who) {
      const float x = c == 'P' ? game_->cameraPositionX + game_->cameraWidth / 2 - 0.1f
                               : game_->cameraPositionX - game_->cameraWidth / 2 + 0.1f;
      game_->ball->transform()->set_position({x, 0, -0.2f});
      BallBody()->set_position({x, 0});
      BallBody()->set_velocity({0, 0});
      Frames(3);
    }
  }
  // The ball's paddle contact with its velocity and height.
  void HitPaddle(engine::GameObject* paddle, engine::Vector2 velocity, float dy) {
    const engine::Vector3 at = paddle->transform()->position();
    game_->ball->transform()->set_position({at.x, at.y + dy, -0.2f});
    BallBody()->set_velocity(velocity);
    game_->ball->GetComponent<game::PongBall>()->OnTriggerEnter2D(
        paddle->GetComponent<engine::Collider2D>());
  }

  game::PongController* game_ = nullptr;
};

}  // namespace pong_test
