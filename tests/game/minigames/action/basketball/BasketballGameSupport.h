#pragma once
// The basketball job's test ground: either court loaded with the job keys a
// launcher puts, and throws dragged up from the ball in world units, aimed
// by the throw's own rule at a point the ball should fall through.
#include <algorithm>
#include <cmath>
#include <string>

#include "GameTest.h"
#include "JobLaunch.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/basketball/Basketball.h"
#include "game/minigames/action/basketball/BasketballContent.h"
#include "game/minigames/action/basketball/BasketballController.h"
#include "game/minigames/action/basketball/BasketballGoal.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace basketball_test {

class BasketballGameTest : public testing_support::GameTest {
 protected:
  // The length of an aimed drag; longer than the release distance, so the
  // ball goes in the frame the finger gets there.
  static constexpr float kDragLength = 1.5f;

  game::BasketballController* Load(bool lives = false, const std::string& salaryPerItem = "10",
                                   const std::string& minSuccess = "150", bool withKeys = true) {
    if (withKeys) {
      testing_support::PutJobLaunch({.jobId = "18",
                                     .userJobId = "601",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = lives ? "Streetball player" : "Basketball player",
                                     .description = "Shoot hoops"});
    } else {
      testing_support::ClearJobLaunch();
    }
    engine::SceneManager::LoadScene(lives ? game::BasketballScene::kLivesSceneName
                                          : game::BasketballScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::BasketballController>();
    return game_;
  }
  // "StartGame" as the intro panel sends it, then the countdown.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return RunUntil([this] { return game_->canClick; }, 5);
  }

  game::Basketball* Ball() const { return game_->basketball.get(); }
  engine::Vector3 BallAt() const { return Ball()->transform()->position(); }
  engine::Vector3 HoopAt() const { return game_->goal->transform()->position(); }
  // Waiting at its start, still, for the next throw.
  bool BallReady() const {
    game::Basketball* ball = Ball();
    return !ball->thrown && ball->body->velocity() == engine::Vector2{0, 0} &&
           std::abs(BallAt().y - game::BasketballScene::kBallAt.y) < 1e-4f;
  }
  int Cash() const { return game_->CashCounter->CashAmount; }

  static engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Press on the ball, move the finger by `drag`, hold for `frames`, let go.
  void Drag(engine::Vector3 drag, int frames = 1) {
    const engine::Vector3 from = BallAt();
    world().input().PointerDown(OnScreen(from));
    Frames(1);
    world().input().PointerMove(OnScreen(from + drag));
    Frames(frames);
    world().input().PointerUp(OnScreen(from + drag));
    Frames(1);
  }
  // A throw dragged to fall through `target`; then the ball is back.
  void ShootThrough(engine::Vector3 target) {
    Drag(AimAt(target));
    ASSERT_TRUE(RunUntil([this] { return BallReady(); }, 5));
  }
  // Through the middle of the hoop's score zone, wherever the hoop is; or
  // well beside it.
  void Basket() {
    ASSERT_TRUE(RunUntil([this] { return !game_->goal->Gliding(); }, 2));
    ShootThrough(HoopAt() + game::BasketballScene::kZoneAt);
  }
  void Throw(bool basket) { basket ? Basket() : Miss(); }
  void Miss() {
    const engine::Vector3 hoop = HoopAt() + game::BasketballScene::kZoneAt;
    ShootThrough(hoop + engine::Vector3{hoop.x > 0 ? -2.5f : 2.5f, 0, 0});
  }

  // The drag whose throw falls through `target`: the falling ball's steps
  // to the target's height fix the horizontal speed, which the throw's rule
  // turns into the drag's slant. The ball starts from where it has followed
  // the finger for one frame.
  engine::Vector3 AimAt(engine::Vector3 target) const {
    game::Basketball* ball = Ball();
    const float dt = static_cast<float>(engine::Time::fixedDeltaTime());
    const float g = engine::Physics2D::gravity().y * game::Basketball::kThrownGravity;
    const float mass = game::BasketballScene::kBallMass;
    const float follow = std::min(static_cast<float>(kFrame) * game::Basketball::kFollowRate, 1.0f);
    const engine::Vector3 at = BallAt();
    engine::Vector3 drag{0, kDragLength, 0};
    for (int round = 0; round < 4; ++round) {
      const engine::Vector3 from = at + follow * drag;
      float y = from.y, vy = ball->power / mass;
      int steps = 0;
      while (steps < 1000) {
        vy += g * dt;
        y += vy * dt;
        ++steps;
        if (vy < 0 && y <= target.y) break;
      }
      const float vx = (target.x - from.x) / (static_cast<float>(steps) * dt);
      const float slant = std::clamp(vx * mass / ball->power, -0.29f, 0.29f);
      // The slant falls from 45 to 135 degrees: halve the way to it.
      float lo = 45, hi = 135;
      for (int i = 0; i < 60; ++i) {
        const float mid = (lo + hi) / 2;
        const engine::Vector3 d{kDragLength * std::cos(mid * 3.14159265f / 180),
                                kDragLength * std::sin(mid * 3.14159265f / 180), 0};
        if (game::Basketball::ThrowDirection({0, 0, 0}, d).x > slant)
          lo = mid;
        else
          hi = mid;
      }
      const float a = (lo + hi) / 2 * 3.14159265f / 180;
      drag = {kDragLength * std::cos(a), kDragLength * std::sin(a), 0};
    }
    return drag;
  }

  game::BasketballController* game_ = nullptr;
};

}  // namespace basketball_test
