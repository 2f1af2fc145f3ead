#pragma once
// The luggage job's test ground: the game scene loaded with the job keys a
// launcher puts, the lever tapped as a finger taps it, and the bags with
// their destinations.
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
#include "game/minigames/action/luggage/LuggageContent.h"
#include "game/minigames/action/luggage/LuggageSortingBagSpawner.h"
#include "game/minigames/action/luggage/LuggageSortingBelt.h"
#include "game/minigames/action/luggage/LuggageSortingBox.h"
#include "game/minigames/action/luggage/LuggageSortingGameController.h"
#include "game/minigames/action/luggage/LuggageSortingLuggage.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/ui/GameTimerScript.h"

namespace luggage_test {

class LuggageGameTest : public testing_support::GameTest {
 protected:
  // The launch keys of a luggage job, then the scene.
  game::LuggageSortingGameController* Load(const std::string& salaryPerItem = "20",
                                           const std::string& minSuccess = "100",
                                           bool withKeys = true) {
    if (withKeys) {
      testing_support::PutJobLaunch({.jobId = "36",
                                     .userJobId = "801",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = "Baggage handler",
                                     .description = "Send each bag to its flight"});
    }
    engine::SceneManager::LoadScene(game::LuggageScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::LuggageSortingGameController>();
    spawner_ = game_ ? game_->spawner.get() : nullptr;
    lever_ = engine::FindObjectOfType<game::LuggageSortingGameLever>();
    return game_;
  }
  // "StartGame" as the intro panel sends it, then the countdown.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return RunUntil(
        [this] { return spawner_->enabled() && !game_->CashCounter->GameTimer->isPaused; }, 5);
  }

  static engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void TapAt(engine::Vector3 at) {
    world().input().PointerDown(OnScreen(at));
    Frames(1);
    world().input().PointerUp(OnScreen(at));
    Frames(1);
  }
  void TapLever() { TapAt(lever_->transform()->position()); }
  // The switchable belt runs toward the box of that destination.
  bool RunsTo(const std::string& dest) const {
    const float toward = dest == game::LuggageScene::kLondon ? -1.0f : 1.0f;
    return lever_->effector->speed * toward > 0;
  }
  void RouteTo(const std::string& dest) {
    if (!RunsTo(dest)) TapLever();
  }
  std::vector<game::LuggageSortingLuggage*> Bags() const {
    std::vector<game::LuggageSortingLuggage*> out;
    for (engine::GameObject* go : spawner_->Bags())
      out.push_back(go->GetComponent<game::LuggageSortingLuggage>());
    return out;
  }
  // Only the bags a test drops come from now on.
  void HoldSpawns() { spawner_->CancelInvoke(game::LuggageSortingBagSpawner::kSpawnBag); }
  // A bag of that destination made as the spawner makes them; the spawns
  // stay held.
  game::LuggageSortingLuggage* Drop(const std::string& dest) {
    const std::vector<std::string> all = spawner_->destinations;
    const auto flags = spawner_->flagSprites;
    for (size_t i = 0; i < all.size() && i < flags.size(); ++i)
      if (all[i] == dest) {
        spawner_->destinations = {dest};
        spawner_->flagSprites = {flags[i]};
      }
    game::LuggageSortingLuggage* bag = spawner_->SpawnBag();
    spawner_->destinations = all;
    spawner_->flagSprites = flags;
    HoldSpawns();
    return bag;
  }
  int Cash() const { return game_->CashCounter ? game_->CashCounter->CashAmount : -1; }

  game::LuggageSortingGameController* game_ = nullptr;
  game::LuggageSortingBagSpawner* spawner_ = nullptr;
  game::LuggageSortingGameLever* lever_ = nullptr;
};

}  // namespace luggage_test
