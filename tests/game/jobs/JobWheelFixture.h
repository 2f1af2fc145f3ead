#pragma once
// The job wheel popup opened through the popup stack as the city opens it,
// with the backend's category jobs and booster spends scripted.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "GameTest.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "game/common/CameraHandler.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobCategoryModel.h"
#include "game/jobs/JobSpinnerController.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/JobSpinnerWheelArea.h"
#include "game/jobs/JobsController.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/RaycastHandler.h"

namespace wheel_test {

constexpr int64_t kDay = 5;
constexpr double kLimit = 15;

class JobWheelTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game::CurrencyManager::SetTrekvaleDay(kDay);
    auto& s = game::CurrencyManager::Data();
    s.energy = 50;
    s.maxEnergy = 100;
    s.boosters.emplace();
    for (const char* type : {"respin", "magnet", "5050", "freeze", "bullseye", "swap_jobs"})
      (*s.boosters)[type] = 2;
    engine::PlayerPrefs::SetInt(game::JobsController::kHasPlayedJobPref, 1);
    engine::PlayerPrefs::SetInt(game::JobsController::kOnboardingPref, 1);
    // Today's job of category c is job 100 + c.
    server().Handle(game::JobCategoryModel::kJobInCategoryScript, [](const backend::ScriptCall& c) {
      const int64_t id = std::stoll(c.Field("c").value_or("0"));
      nlohmann::ordered_json data = {{"id", 100 + id},
                                     {"category_id", id},
                                     {"local_name", "Job " + std::to_string(id)},
                                     {"job_level", 2}};
      return backend::Reply::Json(backend::Envelope(data));
    });
    // Every spend answers one booster fewer than the last answer.
    server().Handle("add_boosters.php", [this](const backend::ScriptCall&) {
      const int left = --boostersLeft;
      if (refuseSpends)
        return backend::Reply::Json(backend::Envelope({{"amount", left + 1}}, false));
      return backend::Reply::Json(backend::Envelope({{"amount", left}}));
    });
    engine::GameObject* rig = game::CameraHandler::BuildRig();
    rig->AddComponent<game::RaycastHandler>();
    Frames(1);
  }

  // Opens the wheel and waits until it can spin.
  void Open() {
    game::PopupsManager::Instance()->ShowPopup(game::JobsController::kSceneName);
    ASSERT_TRUE(RunUntil([&] { return Controller() && Controller()->Spinner; }, kLimit));
    RunFor(1.5);
  }
  game::JobsController* Controller() const {
    engine::GameObject* go = engine::GameObject::Find(game::JobsController::kSceneName);
    return go ? go->GetComponent<game::JobsController>() : nullptr;
  }
  game::JobSpinnerController* Spinner() const { return Controller()->Spinner.get(); }
  game::JobSpinnerWheelArea* Band(int order) const {
    return Spinner()->WheelAreas.at(static_cast<size_t>(order)).get();
  }
  static void LockToday(int64_t categoryId) {
    engine::PlayerPrefs::SetInt(game::JobSpinnerWheelArea::LockedKey(categoryId), 1);
  }
  static bool LockedToday(int64_t categoryId) {
    return game::JobSpinnerWheelArea::LockedToday(categoryId);
  }
  // Spins with the button and waits for the landing and the card.
  void SpinAndLand() {
    ASSERT_TRUE(Tap("SpinButton"));
    ASSERT_TRUE(Spinner()->spinning);
    ASSERT_TRUE(RunUntil([&] { return !Spinner()->spinning; }, kLimit));
    RunFor(0.5);
  }
  // The card goes back to the wheel, as its spin-again reward does.
  void BackFromCard() {
    Controller()->SelectedJobOverlayContainer->GrantRespin();
    RunFor(0.6);
  }
  // Screen point of a world point.
  glm::vec2 Screen(const engine::Vector3& world) const {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  std::atomic<int> boostersLeft{2};
  std::atomic<bool> refuseSpends{false};
};

}  // namespace wheel_test
