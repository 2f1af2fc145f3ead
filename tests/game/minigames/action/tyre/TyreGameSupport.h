#pragma once
// The tyre job's test ground: the game scene loaded with the job keys a
// launcher puts, a finger that slams the tyre, and a pilot that slams only
// when the tyre's next landing would be on a gap or a spike.
#include <cmath>
#include <string>

#include "GameTest.h"
#include "JobLaunch.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/tyre/TyreContent.h"
#include "game/minigames/action/tyre/TyreGameController.h"
#include "game/minigames/action/tyre/TyreGameLevel.h"
#include "game/minigames/action/tyre/TyreGameTyre.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameLivesScript.h"

namespace tyre_test {

class TyreGameTest : public testing_support::GameTest {
 protected:
  game::TyreGameController* Load(const std::string& salaryPerItem = "20",
                                 const std::string& minSuccess = "60", bool withKeys = true) {
    if (withKeys) {
      testing_support::PutJobLaunch({.jobId = "30",
                                     .userJobId = "701",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = "Tyre fitter",
                                     .description = "Bring the tyre home"});
    } else {
      testing_support::ClearJobLaunch();
    }
    engine::SceneManager::LoadScene(game::TyreScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::TyreGameController>();
    return game_;
  }
  // "StartGame" as the intro panel sends it, and the countdown.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return RunUntil([this] { return Tyre() && Tyre()->gameObject()->activeSelf(); }, 5);
  }

  game::TyreGameTyre* Tyre() const { return game::TyreGameTyre::instance(); }
  game::TyreGameLevelController* Levels() const {
    return game::TyreGameLevelController::instance();
  }
  game::TyreGameLevelMovement* Track() const { return Levels() ? Levels()->Movement() : nullptr; }
  int Lives() const { return game_->Lives()->activeLives; }
  int Cash() const { return game_->CashCounter->CashAmount; }

  // A press of the mouse, which slams wherever it is.
  void Press(engine::Vector3 world = {0, -2, 0}) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    world_input().PointerDown({s.x, s.y});
    world_input().PointerUp({s.x, s.y});
    Frames(1);
  }
  engine::InputSystem& world_input() { return world().input(); }

  // How near a spike's centre a landing must not come: half the tyre, half
  // the spike and what the tyre travels low about its landing.
  static constexpr float kSpikeReach = 1.2f;

  // Whether a landing at this x, in the track's place now, misses the
  // ground or meets a spike.
  bool Hazardous(float worldX) const {
    const game::TyreGameLevelMovement* track = Track();
    if (!track) return false;
    const float local = worldX - track->transform()->position().x;
    const float half = game::TyreScene::kTyreSize / 2;
    const auto& plan = game::TyreScene::Levels()[static_cast<size_t>(Levels()->currentLevel)];
    bool supported = false;
    for (const auto& span : plan.ground)
      if (local + half * 0.5f > span.from && local - half * 0.5f < span.to) supported = true;
    if (!supported) return true;
    for (float spike : plan.spikes)
      if (std::abs(local - spike) < kSpikeReach) return true;
    return false;
  }
  // The x, in the track's place now, at which the tyre would land if left
  // alone.
  float Landing() const {
    game::TyreGameTyre* t = Tyre();
    const engine::Vector3 at = t->transform()->position();
    const float vy = t->rb2d->velocity().y;
    const float g = -engine::Physics2D::gravity().y;
    const float h = at.y - game::TyreScene::kTyreSize / 2 - game::TyreScene::kGroundTop;
    const float time = (vy + std::sqrt(std::max(0.0f, vy * vy + 2 * g * h))) / g;
    return at.x + t->rb2d->velocity().x * time + Track()->speed * time;
  }
  // One frame of a careful player: a slam while the landing ahead is bad.
  void Pilot() {
    game::TyreGameTyre* t = Tyre();
    if (t && t->gameObject()->activeSelf() && t->canDown && Track() && Track()->speed > 0 &&
        Hazardous(Landing())) {
      Press();
      return;
    }
    Frames(1);
  }
  // Pilots until the condition holds; false at the limit.
  template <class Done>
  bool PilotUntil(Done done, double limit) {
    const double until = engine::Time::time() + limit;
    while (engine::Time::time() < until) {
      if (done()) return true;
      Pilot();
    }
    return done();
  }

  game::TyreGameController* game_ = nullptr;
};

}  // namespace tyre_test
