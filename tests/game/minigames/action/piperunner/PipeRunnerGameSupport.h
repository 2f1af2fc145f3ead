#pragma once
// The pipe runner job's test ground: the scene loaded with the job keys a
// launcher puts, the tube cleared of its random items, and items put where
// the runner meets them: ahead of it on the wall it rides (met through the
// physics contacts), or touched at once.
#include <string>

#include "GameTest.h"
#include "JobLaunch.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/piperunner/PipeGameController.h"
#include "game/minigames/action/piperunner/PipeGamePipe.h"
#include "game/minigames/action/piperunner/PipeGamePipeSystem.h"
#include "game/minigames/action/piperunner/PipeGamePlayer.h"
#include "game/minigames/action/piperunner/PipeGamePlayerCollision.h"
#include "game/minigames/action/piperunner/PipeRunnerContent.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameLivesScript.h"

namespace pipe_test {

class PipeRunnerGameTest : public testing_support::GameTest {
 protected:
  game::PipeGameController* Load(const std::string& salaryPerItem = "15",
                                 const std::string& minSuccess = "150", bool withKeys = true) {
    if (withKeys) {
      testing_support::PutJobLaunch({.jobId = "30",
                                     .userJobId = "701",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = "Pipe runner",
                                     .description = "Fly the tube"});
    } else {
      testing_support::ClearJobLaunch();
    }
    engine::SceneManager::LoadScene(game::PipeRunnerScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::PipeGameController>();
    return game_;
  }
  // "StartGame" as the intro panel sends it, then the countdown; the tube
  // is cleared so that only the items a test puts are met.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return Flying();
  }
  bool Flying() {
    if (!RunUntil([this] { return !game_->isPaused && Player()->velocity > 0; }, 6)) return false;
    ClearTrack();
    return true;
  }
  void ClearTrack() {
    for (const auto& pipe : game_->player->pipeSystem->pipes) {
      pipe->generators.clear();
      for (engine::Transform* c : pipe->transform()->children()) engine::Destroy(c->gameObject());
    }
    Frames(1);
  }
  // An item on the runner's line, `distance` ahead of it in its segment.
  engine::GameObject* PlaceAhead(const char* path, float distance = 1.5f) {
    game::PipeGamePlayer* p = Player();
    RunUntil(
        [p, distance] {
          return p->currentPipe && p->systemRotation + (distance + 0.5f) * p->deltaToRotation <
                                       p->currentPipe->CurveAngle();
        },
        20);
    return Place(path, p->systemRotation + distance * p->deltaToRotation,
                 p->avatarRotation - p->worldRotation);
  }
  // An item far round the tube from the runner, touched at once.
  engine::GameObject* Touch(const char* path) {
    game::PipeGamePlayer* p = Player();
    engine::GameObject* item = Place(path, 0, p->avatarRotation - p->worldRotation + 180);
    game_->pCollision->OnTriggerEnter(item->GetComponentInChildren<engine::Collider>());
    return item;
  }
  engine::GameObject* Place(const char* path, float curveRotation, float ringRotation) {
    engine::GameObject* item = engine::Instantiate(engine::Resources::Load(path));
    item->GetComponent<game::PipeGameItem>()->Position(Player()->currentPipe, curveRotation,
                                                       ringRotation);
    return item;
  }
  game::PipeGamePlayer* Player() const { return game_->player; }
  int Cash() const { return game_->CashCounter->CashAmount; }
  int Lives() const { return game_->CashCounter->GameLives->activeLives; }

  game::PipeGameController* game_ = nullptr;
};

}  // namespace pipe_test
