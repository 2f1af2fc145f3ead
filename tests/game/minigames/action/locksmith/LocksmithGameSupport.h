#pragma once
// The locksmith job's test ground: the game scene loaded with the job keys
// a launcher puts, and a finger that taps at once or when the dot shows
// green.
#include <string>

#include "GameTest.h"
#include "JobLaunch.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/locksmith/LocksmithContent.h"
#include "game/minigames/action/locksmith/LocksmithController.h"
#include "game/minigames/action/locksmith/LocksmithLock.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace locksmith_test {

class LocksmithGameTest : public testing_support::GameTest {
 protected:
  game::LocksmithController* Load(const std::string& salaryPerItem = "10",
                                  const std::string& minSuccess = "60", bool withKeys = true) {
    if (withKeys) {
      testing_support::PutJobLaunch({.jobId = "31",
                                     .userJobId = "801",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = "Locksmith",
                                     .description = "Pick every pin"});
    } else {
      testing_support::ClearJobLaunch();
    }
    engine::SceneManager::LoadScene(game::LocksmithScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::LocksmithController>();
    return game_;
  }
  // "StartGame" as the intro panel sends it, and the countdown.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return RunUntil([this] { return game_->canClick; }, 5);
  }

  game::LocksmithDot* Dot() const { return game_->locksmithDot.get(); }
  game::LocksmithPin* Pin() const { return game_->locksmithPin.get(); }
  int Cash() const { return game_->CashCounter->CashAmount; }

  // A press anywhere on the screen, and its release a frame later, so that
  // the next press lands in the frame it is made.
  void Press() {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({0, -3, 0});
    world().input().PointerDown({s.x, s.y});
    world().input().PointerUp({s.x, s.y});
    Frames(2);
  }
  // Presses as soon as the dot next comes to show green; false when it did
  // not in time.
  bool Hit(double limit = 8) {
    if (!RunUntil([this] { return !Dot()->IsInsideDot(); }, limit)) return false;
    if (!RunUntil([this] { return Dot()->IsInsideDot(); }, limit)) return false;
    const int before = Cash();
    Press();
    return Cash() > before;
  }
  // Presses while the dot is not green.
  bool Miss(double limit = 8) {
    if (!RunUntil([this] { return !Dot()->IsInsideDot(); }, limit)) return false;
    const int before = Cash();
    Press();
    return Cash() == before;
  }

  game::LocksmithController* game_ = nullptr;
};

}  // namespace locksmith_test
