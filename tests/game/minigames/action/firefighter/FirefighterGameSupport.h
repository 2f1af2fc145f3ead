/*
 * Loads the firefighter scene and gives the tests a handle on its controller, which every other
 * helper reads. Load therefore comes first, and a second Load replaces the handle with the new
 * scene's controller. Begin then starts play, after which a test can turn a window's index into a
 * finger position and that into screen pixels for the pointer.
 */
#pragma once
// The firefighter job's test ground: the game scene loaded with the job
// keys a launcher puts, and the finger holding the jet in world units.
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
#include "game/minigames/action/firefighter/FirefighterContent.h"
#include "game/minigames/action/firefighter/FirefighterController.h"
#include "game/minigames/action/firefighter/FirefighterFireScript.h"
#include "game/minigames/action/firefighter/FirefighterWaterBeam.h"
#include "game/minigames/action/firefighter/FirefighterWindow.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace firefighter_test {

class FirefighterGameTest : public testing_support::GameTest {
 protected:
  game::FirefighterController* Load(const std::string& salaryPerItem = "15",
                                    const std::string& minSuccess = "150", bool withKeys = true) {
    // Nothing is put here, so the scene finds only what earlier loads left in the bundle.
    if (!withKeys) {
      engine::SceneManager::LoadScene(game::FirefighterScene::kSceneName);
      Frames(3);
      return game_ = engine::FindObjectOfType<game::FirefighterController>();
    }
    // The keys go in before the scene loads, because the game takes them out of the bundle as it
    // starts.
    testing_support::PutJobLaunch({.jobId = "88",
                                   .userJobId = "701",
                                   .salaryPerItem = salaryPerItem,
                                   .minSuccessSalary = minSuccess,
                                   .name = "Firefighter",
                                   .description = "Put out the fires"});
    engine::SceneManager::LoadScene(game::FirefighterScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::FirefighterController>();
    return game_;
  }
  // "StartGame" as the intro panel sends it, the countdown and the jet
  // moving in.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    // Waits for the jet to accept movement, not just for the countdown; false if six seconds pass
    // first.
    return RunUntil([this] { return game_->WaterBeam->allowMove; }, 6);
  }

  static engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A negative index becomes a huge size_t, so at() throws instead of reading outside the list.
  game::FirefighterFireScript* FireOf(int window) const {
    return game_->Windows.at(static_cast<size_t>(window))->Fire.get();
  }
  // Width stands for the whole fire: 0 when out, 1.2 at full size.
  float Size(int window) const { return FireOf(window)->transform()->localScale().x; }
  std::vector<int> Burning() const {
    std::vector<int> out;
    for (size_t i = 0; i < game_->Windows.size(); ++i)
      if (game_->Windows[i]->Fire->Burning) out.push_back(static_cast<int>(i));
    return out;
  }
  // The finger where the jet aims at the window: it aims above the finger.
  engine::Vector3 FingerFor(int window) const {
    return game_->Windows.at(static_cast<size_t>(window))->transform()->position() -
           engine::Vector3{0, game::FirefighterWaterBeam::kAimLift, 0};
  }
  // -1 tells a scene without a counter from one that has earned 0.
  int Cash() const { return game_->CashCounter ? game_->CashCounter->CashAmount : -1; }

  game::FirefighterController* game_ = nullptr;
};

}  // namespace firefighter_test
