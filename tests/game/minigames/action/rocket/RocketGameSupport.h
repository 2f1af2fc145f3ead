#pragma once
// The rocket job's test ground: the game scene loaded with the job keys a
// launcher puts, and a finger that fires when the first rocket points the
// way a test wants.
#include <glm/geometric.hpp>
#include <string>

#include "GameTest.h"
#include "JobLaunch.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/rocket/RocketContent.h"
#include "game/minigames/action/rocket/RocketGameController.h"
#include "game/minigames/action/rocket/RocketGameLevel.h"
#include "game/minigames/action/rocket/RocketGameRocket.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameLivesScript.h"

namespace rocket_test {

class RocketGameTest : public testing_support::GameTest {
 protected:
  // How near the line of flight must pass a target's centre: well inside
  // the target, less a rocket's half width.
  static constexpr float kAimSlack = 0.2f;
  // A level's rockets all ride the path by then, and the first is ready.
  static constexpr double kLevelReady = 8;

  game::RocketGameController* Load(const std::string& salaryPerItem = "20",
                                   const std::string& minSuccess = "150", bool withKeys = true) {
    if (withKeys) {
      testing_support::PutJobLaunch({.jobId = "24",
                                     .userJobId = "601",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = "Rocket engineer",
                                     .description = "Hit every target"});
    } else {
      testing_support::ClearJobLaunch();
    }
    engine::SceneManager::LoadScene(game::RocketScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::RocketGameController>();
    return game_;
  }
  // "StartGame" as the intro panel sends it, the countdown, and the gap
  // before the level.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return LevelUp();
  }
  // The current level is up with its first rocket ready.
  bool LevelUp() {
    return RunUntil(
        [this] {
          game::RocketGameLevel* level = Level();
          return level && level->gameObject()->activeSelf() && First() && First()->ready;
        },
        kLevelReady);
  }

  game::RocketGameLevel* Level() const {
    if (!game_ || !game_->activeLevelObject || !game_->activeLevelObject->activeSelf())
      return nullptr;
    return game_->activeLevelObject->GetComponent<game::RocketGameLevel>();
  }
  game::RocketGameRocket* First() const {
    game::RocketGameLevel* level = Level();
    if (!level || level->rockets.empty() || !level->rockets[0]) return nullptr;
    return level->rockets[0]->GetComponent<game::RocketGameRocket>();
  }
  int Lives() const { return game::GameLivesScript::Instance()->activeLives; }
  int Cash() const { return game_->CashCounter->CashAmount; }
  int Queued() const { return Level() ? static_cast<int>(Level()->rockets.size()) : 0; }

  // Whether a flight from `from` along `way` passes through `target`.
  static bool Through(engine::Vector3 from, engine::Vector3 way, engine::Vector3 target) {
    const engine::Vector3 to = target - from;
    const float along = glm::dot(to, way);
    return along > 0 && glm::length(to - along * way) < kAimSlack;
  }
  // A press on an empty spot of the screen: it fires, as any press does.
  void Press() {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({0, 0.5f, 0});
    world().input().PointerDown({s.x, s.y});
    world().input().PointerUp({s.x, s.y});
    Frames(1);
  }
  // Waits until the first rocket is ready and `aimed` holds for it, then
  // presses; false when that did not come within the limit.
  template <class Aimed>
  bool FireWhen(Aimed aimed, double limit = 10) {
    const bool found = RunUntil(
        [this, &aimed] {
          game::RocketGameRocket* r = First();
          return r && r->ready && aimed(*r);
        },
        limit);
    if (found) Press();
    return found;
  }
  // Fires the first rocket straight at the target.
  bool FireAt(engine::GameObject* target) {
    return FireWhen([target](const game::RocketGameRocket& r) {
      return Through(r.transform()->position(), r.transform()->up(),
                     target->transform()->position());
    });
  }
  // Fires the first rocket down, off the screen, away from every target.
  bool FireAway() {
    return FireWhen([](const game::RocketGameRocket& r) { return r.transform()->up().y < -0.9f; });
  }
  // The level's first target still standing.
  engine::GameObject* StandingTarget() const {
    if (game::RocketGameLevel* level = Level())
      for (const auto& target : level->targets)
        if (target && target->activeSelf()) return target.get();
    return nullptr;
  }
  // Hits every target of the current level, one rocket each; false when a
  // rocket did not fly or the level did not move on.
  bool ClearLevel() {
    const int index = game_->currentLevel;
    while (engine::GameObject* target = StandingTarget()) {
      if (!FireAt(target)) return false;
      RunFor(0.5);
    }
    return RunUntil([this, index] { return game_->currentLevel == index + 1; }, 2);
  }

  game::RocketGameController* game_ = nullptr;
};

}  // namespace rocket_test
