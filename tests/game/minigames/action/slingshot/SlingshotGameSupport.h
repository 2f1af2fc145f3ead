#pragma once
// The slingshot job's test ground: the game scene loaded with the job keys
// a launcher puts, the finger on the pointer in world units, and balloons
// held still where a test wants them, at the value it wants.
#include <cmath>
#include <string>
#include <vector>

#include "GameTest.h"
#include "JobLaunch.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/slingshot/Balloon.h"
#include "game/minigames/action/slingshot/BalloonManager.h"
#include "game/minigames/action/slingshot/SlingshotContent.h"
#include "game/minigames/action/slingshot/SlingshotGameController.h"
#include "game/minigames/action/slingshot/SlingshotShooting.h"

namespace slingshot_test {

class SlingshotGameTest : public testing_support::GameTest {
 protected:
  // Frames a pull holds still before it lets go: the stone has caught up
  // with the finger to well within a thousandth of a unit.
  static constexpr int kHoldFrames = 60;
  // A full pull straight down from the stone: it flies straight up to
  // about y = 4, through x = 0, which no rising balloon reaches.
  static constexpr engine::Vector3 kStraightDown{0, -3, 0};

  game::SlingshotGameController* Load(const std::string& salaryPerItem = "5",
                                      const std::string& minSuccess = "150", bool withKeys = true) {
    if (withKeys) {
      testing_support::PutJobLaunch({.jobId = "26",
                                     .userJobId = "601",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = "Balloon popper",
                                     .description = "Pop the balloons"});
    } else {
      testing_support::ClearJobLaunch();
    }
    engine::SceneManager::LoadScene(game::SlingshotScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::SlingshotGameController>();
    return game_;
  }
  // "StartGame" as the intro panel sends it, then the countdown.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return RunUntil([this] { return !game_->shooter->paused; }, 5);
  }
  game::SlingshotShooting* Stone() const { return game_->shooter; }

  static engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Press(engine::Vector3 at) {
    world().input().PointerDown(OnScreen(at));
    Frames(1);
  }
  void MoveTo(engine::Vector3 at, int frames = kHoldFrames) {
    world().input().PointerMove(OnScreen(at));
    Frames(frames);
  }
  void Release(engine::Vector3 at) {
    world().input().PointerUp(OnScreen(at));
    Frames(1);
  }
  // Presses on the stone at rest, pulls it by `pull` and lets go. A rising
  // balloon that has drifted past its bounds toward the middle is taken
  // away first, so that only the balloons a test placed are in the way.
  void Shoot(engine::Vector3 pull = kStraightDown) {
    for (game::Balloon* b : Balloons())
      if (!Held(b) && std::abs(b->transform()->position().x) < 2) engine::Destroy(b->gameObject());
    const engine::Vector3 at = game::SlingshotScene::kStoneAt;
    Press(at);
    MoveTo(at + pull);
    Release(at + pull);
  }
  // Until the stone is back at rest and the shot's multiplier has started
  // over.
  bool BackAtRest() {
    return RunUntil([this] { return !Stone()->thrown; }, 3);
  }

  // A balloon of the scene's template, held still at `at` with `value`
  // written on it.
  game::Balloon* PlaceBalloon(engine::Vector3 at, int value) {
    auto* spawner = game_->GetComponent<game::BalloonManager>();
    engine::GameObject* go = engine::Instantiate(spawner->Balloon, spawner->transform());
    go->transform()->set_position(at);
    auto* balloon = go->GetComponent<game::Balloon>();
    balloon->slingGameController = game_;
    balloon->audioController = spawner->audioController;
    Frames(1);
    Hold(balloon, at, value);
    return balloon;
  }
  static void Hold(game::Balloon* balloon, engine::Vector3 at, int value) {
    balloon->moveSpeed = 0;
    balloon->sideSpeed = 0;
    balloon->goldValue = value;
    balloon->rb2d->set_velocity({0, 0});
    balloon->transform()->set_position(at);
    if (engine::Transform* text = balloon->transform()->Find(game::Balloon::kTextName))
      text->gameObject()->GetComponent<engine::TextLabel>()->text = std::to_string(value);
  }
  static bool Held(const game::Balloon* b) { return b->moveSpeed == 0 && b->sideSpeed == 0; }
  std::vector<game::Balloon*> Balloons() const {
    std::vector<game::Balloon*> out;
    for (game::Balloon* b : engine::FindObjectsOfType<game::Balloon>())
      if (b->gameObject()->alive()) out.push_back(b);
    return out;
  }

  game::SlingshotGameController* game_ = nullptr;
};

}  // namespace slingshot_test
