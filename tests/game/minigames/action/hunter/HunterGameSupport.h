#pragma once
// The field warden's test ground: the scene loaded with the job keys a
// launcher puts, the crosshair put on a target, the fire button tapped and
// the pad pressed in world units.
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
#include "game/minigames/action/hunter/CrosshairScript.h"
#include "game/minigames/action/hunter/HunterAnimal.h"
#include "game/minigames/action/hunter/HunterContent.h"
#include "game/minigames/action/hunter/HunterGameController.h"
#include "game/minigames/action/hunter/HunterGameShotGunScript.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace hunter_test {

class HunterGameTest : public testing_support::GameTest {
 protected:
  game::HunterGameController* Load(const std::string& salaryPerItem = "10",
                                   const std::string& minSuccess = "200", bool withKeys = true) {
    if (withKeys)
      testing_support::PutJobLaunch({.jobId = "21",
                                     .userJobId = "603",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = "Field warden",
                                     .description = "Keep the field clear"});
    else
      testing_support::ClearJobLaunch();
    engine::SceneManager::LoadScene(game::HunterScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::HunterGameController>();
    return game_;
  }
  // "StartGame" as the intro panel sends it, then the countdown.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return RunUntil([this] { return !game_->isPaused; }, 5);
  }

  int Cash() const { return game_->CashCounter->CashAmount; }
  game::HunterGameShotGunScript* Gun() const { return game_->ShotGun.get(); }
  engine::Transform* Crosshair() const { return game_->Crosshair->transform(); }

  static engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // The fire button tapped.
  void Fire() {
    const engine::Vector2 at = OnScreen(game::HunterScene::kFireButtonAt);
    world().input().PointerDown(at);
    world().input().PointerUp(at);
    Frames(2);
  }
  // The crosshair on the animal, then the fire button.
  void ShootAt(const game::HunterAnimal* animal) {
    Crosshair()->set_position(animal->transform()->position());
    Fire();
  }
  // Until the gun has a round, after a reload when it was empty.
  bool Loaded() {
    return RunUntil([this] { return Gun()->Rounds() > 0; }, 3);
  }
  // The foxes running now.
  static std::vector<game::HunterAnimal*> Foxes() {
    std::vector<game::HunterAnimal*> out;
    for (auto* a : engine::FindObjectsOfType<game::HunterAnimal>())
      if (a->MoveType == game::BirdMoveType::FOX) out.push_back(a);
    return out;
  }

  game::HunterGameController* game_ = nullptr;
};

}  // namespace hunter_test
