#pragma once
// The memory job's test ground: the scene loaded with the job keys a
// launcher puts, the grid's lit cells read off the board, and taps on
// cells where the camera sees them.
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
#include "game/minigames/action/remember/RememberArea.h"
#include "game/minigames/action/remember/RememberContent.h"
#include "game/minigames/action/remember/RememberController.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/ui/GameTimerScript.h"

namespace remember_test {

class RememberGameTest : public testing_support::GameTest {
 protected:
  game::RememberController* Load(const std::string& salaryPerItem = "10",
                                 const std::string& minSuccess = "120", bool withKeys = true) {
    if (withKeys) {
      testing_support::PutJobLaunch({.jobId = "23",
                                     .userJobId = "701",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = "Museum guard",
                                     .description = "Remember the lit cells"});
    } else {
      testing_support::ClearJobLaunch();
    }
    engine::SceneManager::LoadScene(game::RememberScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::RememberController>();
    return game_;
  }
  // "StartGame" as the intro panel sends it; then the countdown and the
  // first round's lighting.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return RunUntil([this] { return game_->isFlashing; }, 5);
  }
  // Waits for the next round's cells to light up.
  bool NextRound() {
    return RunUntil([this] { return game_->isFlashing; }, 5);
  }

  // The cells lit in this round and not yet tapped; and those never lit.
  std::vector<game::RememberArea*> Lit() const { return Cells(true); }
  std::vector<game::RememberArea*> Unlit() const { return Cells(false); }
  std::vector<game::RememberArea*> Cells(bool lit) const {
    std::vector<game::RememberArea*> out;
    for (const auto& cell : game_->areas)
      if (cell && cell->hasBeenChosen == lit && !cell->isChecked) out.push_back(cell.get());
    return out;
  }
  void TapCell(game::RememberArea* cell) {
    const engine::Vector3 s =
        engine::Camera::main()->WorldToScreenPoint(cell->transform()->position());
    world().input().PointerDown({s.x, s.y});
    world().input().PointerUp({s.x, s.y});
    Frames(2);
  }
  // Taps every lit cell: the round is won.
  int WinRound() {
    const std::vector<game::RememberArea*> lit = Lit();
    for (game::RememberArea* cell : lit) TapCell(cell);
    return static_cast<int>(lit.size());
  }
  int Cash() const { return game_->CashCounter->CashAmount; }
  std::string Display() const { return game_->displayText->text; }

  game::RememberController* game_ = nullptr;
};

}  // namespace remember_test
