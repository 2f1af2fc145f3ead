#pragma once
// The recycling job's test ground: the scene loaded with the job keys a
// launcher puts, pieces made from a chosen template, and the player's hand
// on the pointer in world units.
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
#include "game/minigames/action/recycle/RecycleCollector.h"
#include "game/minigames/action/recycle/RecycleContent.h"
#include "game/minigames/action/recycle/RecycleController.h"
#include "game/minigames/action/recycle/RecycleTrash.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/ui/GameTimerScript.h"

namespace recycle_test {

class RecycleGameTest : public testing_support::GameTest {
 protected:
  // Frames a carried piece rests over a bin before it is let go: the drop
  // area has seen it in a physics step by then.
  static constexpr int kHoldFrames = 6;

  game::RecycleController* Load(const std::string& salaryPerItem = "15",
                                const std::string& minSuccess = "200", bool withKeys = true) {
    if (withKeys) {
      testing_support::PutJobLaunch({.jobId = "22",
                                     .userJobId = "601",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = "Recycler",
                                     .description = "Sort the waste into its bins"});
    } else {
      testing_support::ClearJobLaunch();
    }
    engine::SceneManager::LoadScene(game::RecycleScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::RecycleController>();
    return game_;
  }
  // "StartGame" as the intro's hide animation sends it, then the countdown.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return RunUntil([this] { return GameTimerRunning(); }, 5);
  }
  bool GameTimerRunning() const {
    return game_->CashCounter && game_->CashCounter->GameTimer &&
           !game_->CashCounter->GameTimer->isPaused;
  }

  // The template of that name in the scene.
  game::RecycleTrash* Template(const std::string& name) const {
    for (const auto& item : game_->RecycleItems)
      if (item && item->gameObject()->name() == name) return item.get();
    return nullptr;
  }
  // A piece of that template at rest in the air at `at`, as the game makes
  // them; it falls from its first step on.
  game::RecycleTrash* Piece(const std::string& name, engine::Vector3 at = {0, -1, -1}) {
    game::RecycleTrash* from = Template(name);
    if (!from) return nullptr;
    engine::GameObject* go = from->Clone(at, game_->ItemsContainer->transform());
    auto* piece = go->GetComponent<game::RecycleTrash>();
    piece->ControllerScript = game_;
    Frames(1);
    return piece;
  }
  game::RecycleCollector* Bin(const std::string& name) const {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<game::RecycleCollector>() : nullptr;
  }

  static engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Presses on the piece where it is now and carries it to `to`; the
  // finger stays down.
  void Grab(game::RecycleTrash* piece, engine::Vector3 to) {
    world().input().PointerDown(OnScreen(piece->transform()->position()));
    Frames(1);
    world().input().PointerMove(OnScreen(to));
    Frames(kHoldFrames);
  }
  void LetGo(engine::Vector3 at) {
    world().input().PointerUp(OnScreen(at));
    Frames(2);
  }
  // Carries the piece onto the bin and lets it go there.
  void Drop(game::RecycleTrash* piece, const std::string& bin) {
    const engine::Vector3 at = Bin(bin)->transform()->position();
    Grab(piece, at);
    LetGo(at);
  }
  int Cash() const { return game_->CashCounter->CashAmount; }

  game::RecycleController* game_ = nullptr;
};

}  // namespace recycle_test
