#pragma once
// The milkshake job's test ground: the game scene loaded with the job keys a
// launcher puts, the pieces and outlets of its layout, and the finger on the
// pointer in world units.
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
#include "game/minigames/action/milkshake/MilkshakeContent.h"
#include "game/minigames/action/milkshake/MilkshakeController.h"
#include "game/minigames/action/milkshake/MilkshakeGenerator.h"
#include "game/minigames/action/milkshake/MilkshakeGlass.h"
#include "game/minigames/action/milkshake/MilkshakePiece.h"
#include "game/minigames/action/milkshake/MilkshakePile.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace milkshake_test {

class MilkshakeGameTest : public testing_support::GameTest {
 protected:
  using Piece = game::MilkshakePiece;

  // The launch keys of a milkshake job, then the scene.
  game::MilkshakeController* Load(const std::string& salaryPerItem = "15",
                                  const std::string& minSuccess = "120", bool withKeys = true) {
    if (withKeys) {
      testing_support::PutJobLaunch({.jobId = "28",
                                     .userJobId = "701",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = "Milkshake maker",
                                     .description = "Catch the milkshake in the glass"});
    }
    engine::SceneManager::LoadScene(game::MilkshakeScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::MilkshakeController>();
    glass_ = game_ ? game_->glass.get() : nullptr;
    return game_;
  }
  // "StartGame" as the intro panel sends it, then the countdown.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return RunUntil([this] { return game_->canClick; }, 5);
  }
  // Play on, with the streams stopped, so that a test pours what it wants.
  bool BeginStill() {
    if (!Begin()) return false;
    Frames(2);
    game_->StopPouring();
    return true;
  }

  // The active pieces, chain by chain in flow order.
  std::vector<Piece*> Pieces() const {
    return game_->generator->gameObject()->GetComponentsInChildren<Piece>();
  }
  // The End pieces, left to right as the scene lays them out.
  std::vector<Piece*> Outlets() const {
    std::vector<Piece*> out;
    for (Piece* p : Pieces())
      if (p->type == Piece::Type::End) out.push_back(p);
    return out;
  }
  // An outlet pouring as a stream of that length would.
  Piece* PourAt(size_t outlet, float streamLength) {
    Piece* p = Outlets().at(outlet);
    p->distance = streamLength;
    p->pourToGlass = true;
    return p;
  }
  void PutGlassAt(float x) {
    glass_->transform()->set_localPosition(
        {x, game::MilkshakeScene::kGlassY, glass_->transform()->localPosition().z});
  }
  float GlassX() const { return glass_->transform()->position().x; }

  static engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Press(float x) {
    world().input().PointerDown(OnScreen({x, 0, 0}));
    Frames(1);
  }
  void MoveFinger(float x) { world().input().PointerMove(OnScreen({x, 0, 0})); }
  void Release(float x) {
    world().input().PointerUp(OnScreen({x, 0, 0}));
    Frames(1);
  }

  int Cash() const { return game_->CashCounter ? game_->CashCounter->CashAmount : -1; }
  size_t Puddles() const {
    size_t n = 0;
    for (const auto& p : game_->piles) n += p ? 1 : 0;
    return n;
  }

  game::MilkshakeController* game_ = nullptr;
  game::MilkshakeGlass* glass_ = nullptr;
};

}  // namespace milkshake_test
