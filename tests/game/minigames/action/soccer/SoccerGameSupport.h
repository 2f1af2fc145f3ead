#pragma once
// The penalty kick job's test ground: the game scene loaded with the job
// keys a launcher puts, and kicks made with the pointer through the
// perspective camera the game casts its touch rays from.
#include <string>

#include "GameTest.h"
#include "JobLaunch.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/soccer/SoccerContent.h"
#include "game/minigames/action/soccer/SoccerGameBall.h"
#include "game/minigames/action/soccer/SoccerGameController.h"
#include "game/minigames/action/soccer/SoccerGameKeeper.h"
#include "game/minigames/action/soccer/SoccerGameZones.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace soccer_test {

class SoccerGameTest : public testing_support::GameTest {
 protected:
  // Pointer moves from the ball, in world units on the camera's near plane,
  // and where such a kick at full power crosses the goal line (x, height):
  // high in the left of the goal, out of the keeper's reach; and low down
  // the middle, where the keeper stands.
  static constexpr engine::Vector2 kHighLeft{0.09f, -0.075f};
  static constexpr engine::Vector2 kHighLeftCrossing{-3.75f, 2.8f};
  static constexpr engine::Vector2 kLowMiddle{0, -0.04f};
  static constexpr double kFullPowerHold = 0.6;

  game::SoccerGameController* Load(const std::string& salaryPerItem = "20",
                                   const std::string& minSuccess = "200", bool withKeys = true) {
    if (withKeys) {
      testing_support::PutJobLaunch({.jobId = "27",
                                     .userJobId = "601",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = "Penalty taker",
                                     .description = "Beat the keeper"});
    } else {
      testing_support::ClearJobLaunch();
    }
    engine::SceneManager::LoadScene(game::SoccerScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::SoccerGameController>();
    return game_;
  }
  // "StartGame" as the intro panel sends it, then the countdown; the ball
  // has settled on its spot.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return RunUntil([this] { return game_->canClick; }, 5);
  }

  engine::Vector2 OnScreen(engine::Vector3 world) const {
    const engine::Vector3 s = game_->perspectiveCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  engine::Vector3 BallAt() const { return game_->ball->transform()->position(); }
  // Presses on the ball, moves the pointer by `drag` on the camera's near
  // plane, holds, and lets go.
  void Kick(engine::Vector2 drag, double holdSeconds = kFullPowerHold) {
    engine::Camera* cam = game_->perspectiveCamera;
    const engine::Vector2 press = OnScreen(BallAt());
    world().input().PointerDown(press);
    Frames(1);
    const engine::Vector3 near = cam->ScreenPointToRay({press.x, press.y, 0}).origin +
                                 cam->transform()->rotation() * engine::Vector3{drag.x, drag.y, 0};
    world().input().PointerMove(OnScreen(near));
    RunFor(holdSeconds);
    world().input().PointerUp(OnScreen(near));
    Frames(1);
  }
  // The keeper standing still in the middle of the goal.
  void KeeperInTheMiddle() {
    Keeper()->idleSpeed = 0;
    Keeper()->transform()->set_localPosition({0, 0, 0});
    Frames(2);
  }
  int Cash() const { return game_->CashCounter->CashAmount; }
  game::SoccerGameKeeper* Keeper() const { return game_->ball->keeper; }

  game::SoccerGameController* game_ = nullptr;
};

}  // namespace soccer_test
