#pragma once
// The pinball job's test ground: the scene loaded with the job keys a
// launcher puts, the finger on the board in world units, and the ball the
// cannon fired.
#include <string>

#include "GameTest.h"
#include "JobLaunch.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/bouncingball/BouncingBallCannon.h"
#include "game/minigames/action/bouncingball/BouncingBallClearBoardButton.h"
#include "game/minigames/action/bouncingball/BouncingBallContent.h"
#include "game/minigames/action/bouncingball/BouncingBallGameController.h"
#include "game/minigames/action/bouncingball/BouncingBallPinPlacement.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace bouncing_ball_test {

class BouncingBallGameTest : public testing_support::GameTest {
 protected:
  game::BouncingBallGameController* Load(const std::string& salaryPerItem = "25",
                                         const std::string& minSuccess = "150",
                                         bool withKeys = true) {
    if (withKeys)
      testing_support::PutJobLaunch({.jobId = "20",
                                     .userJobId = "602",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = "Pinball tester",
                                     .description = "Bounce the ball into the goal"});
    else
      testing_support::ClearJobLaunch();
    engine::SceneManager::LoadScene(game::BouncingBallScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::BouncingBallGameController>();
    return game_;
  }
  // "StartGame" as the intro panel sends it, then the 3 s before play.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return RunUntil([this] { return Cannon()->canShoot; }, 5);
  }

  game::BouncingBallCannon* Cannon() const { return game_->Cannon(); }
  game::BouncingBallClearBoardButton* ClearButton() const { return Cannon()->clearButton.get(); }
  int Cash() const { return game_->CashCounter->CashAmount; }
  int Pins() const { return game_->pinParent->childCount(); }

  static engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A tap (press and release) at a world point.
  void TapAt(engine::Vector3 at) {
    world().input().PointerDown(OnScreen(at));
    world().input().PointerUp(OnScreen(at));
    Frames(2);
  }
  void TapObject(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    TapAt(go->transform()->position());
  }
  // The shoot button pressed; the ball it fired, or null.
  engine::GameObject* Shoot() {
    TapObject("ShootButton");
    return Ball();
  }
  static engine::GameObject* Ball() {
    return engine::GameObject::Find(game::BouncingBallCannon::kBallName);
  }
  // Puts the goal where the ball is: it enters the trigger at the next
  // physics step.
  void GoalOnBall() {
    game_->goal->set_position(Ball()->transform()->position());
    Frames(3);
  }
  // Runs until the ball is gone and the cannon may shoot again.
  bool BallGone(double seconds = 15) {
    return RunUntil([this] { return !Ball() && Cannon()->canShoot; }, seconds);
  }

  game::BouncingBallGameController* game_ = nullptr;
};

}  // namespace bouncing_ball_test
