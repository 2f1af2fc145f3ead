#pragma once
// The dart job's test ground: the game scene loaded with the job keys a
// launcher puts, and the player's hand on the pointer in world units.
#include <string>
#include <vector>

#include "GameTest.h"
#include "JobLaunch.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/dart/DartAmmo.h"
#include "game/minigames/action/dart/DartContent.h"
#include "game/minigames/action/dart/DartController.h"
#include "game/minigames/action/dart/DartPool.h"

namespace dart_test {

class DartGameTest : public testing_support::GameTest {
 protected:
  // Frames a drag holds still before it lets go: the hand has caught up
  // with the finger to well within a thousandth of a unit.
  static constexpr int kHoldFrames = 90;

  // The launch keys of a dart job, then the scene. The hand is steady
  // unless a test asks for the shake.
  game::DartController* Load(const std::string& salaryPerItem = "15",
                             const std::string& minSuccess = "150", bool withKeys = true) {
    if (withKeys) {
      testing_support::PutJobLaunch({.jobId = "77",
                                     .userJobId = "501",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = "Dart player",
                                     .description = "Hit the board"});
    } else {
      testing_support::ClearJobLaunch();
    }
    engine::SceneManager::LoadScene(game::DartScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::DartController>();
    if (game_ && game_->dartAmmo) game_->dartAmmo->bobbingAmount = 0;
    return game_;
  }
  // "StartGame" as the intro panel sends it, then the countdown.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return RunUntil([this] { return game_->canClick; }, 5);
  }

  static engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Press(engine::Vector3 at) {
    world().input().PointerDown(OnScreen(at));
    Frames(1);
  }
  void Release(engine::Vector3 at) {
    world().input().PointerUp(OnScreen(at));
    Frames(1);
  }
  // Press at `from`, move to `to`, hold, let go; then the next dart comes
  // to hand.
  void Drag(engine::Vector3 from, engine::Vector3 to, int holdFrames = kHoldFrames) {
    Press(from);
    world().input().PointerMove(OnScreen(to));
    Frames(holdFrames);
    Release(to);
    RunFor(0.5);
  }
  // A throw that lands at `target`: the finger drags the dart in hand to
  // three units below it.
  void ThrowAt(engine::Vector3 target, int holdFrames = kHoldFrames) {
    Drag(game::DartScene::kAmmoAt, target - engine::Vector3{0, game::DartAmmo::kLift, 0},
         holdFrames);
  }
  // The pool's darts in play.
  std::vector<engine::GameObject*> ActiveDarts() const {
    std::vector<engine::GameObject*> out;
    if (!game_ || !game_->DartPool) return out;
    for (const auto& dart : game_->DartPool->darts)
      if (dart && dart->activeSelf()) out.push_back(dart);
    return out;
  }

  game::DartController* game_ = nullptr;
};

}  // namespace dart_test
