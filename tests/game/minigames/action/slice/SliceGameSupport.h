#pragma once
// The slicing job's test ground: the game scene loaded with the job keys a
// launcher puts, objects thrown on demand, and the finger on the pointer in
// world units.
#include <string>
#include <vector>

#include "GameTest.h"
#include "JobLaunch.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/action/slice/SliceContent.h"
#include "game/minigames/action/slice/SliceController.h"
#include "game/minigames/action/slice/SliceObject.h"
#include "game/minigames/framework/CashCounterScript.h"

namespace slice_test {

class SliceGameTest : public testing_support::GameTest {
 protected:
  // The launch keys of a slicing job, then the scene.
  game::SliceController* Load(const std::string& salaryPerItem = "5",
                              const std::string& minSuccess = "150", bool withKeys = true) {
    if (withKeys) {
      testing_support::PutJobLaunch({.jobId = "25",
                                     .userJobId = "601",
                                     .salaryPerItem = salaryPerItem,
                                     .minSuccessSalary = minSuccess,
                                     .name = "Fruit vendor",
                                     .description = "Slice the fruit, not the bombs"});
    }
    engine::SceneManager::LoadScene(game::SliceScene::kSceneName);
    Frames(3);
    game_ = engine::FindObjectOfType<game::SliceController>();
    return game_;
  }
  // "StartGame" as the intro panel sends it, then the countdown.
  bool Begin() {
    if (!game_) return false;
    game_->gameObject()->SendMessage("StartGame");
    return RunUntil([this] { return !game_->isPaused; }, 5);
  }
  // The game stops throwing by itself, so that a test throws what it wants.
  void HoldThrows() {
    game_->timeNext = 1e6f;
    game_->timePassed = 0;
  }

  // One object from a template, where the game throws them, with the
  // game's random speed and spin.
  game::SliceObject* Throw(const engine::Prefab& what, float x = -1) {
    engine::GameObject* go = engine::Instantiate(what, game_->transform());
    go->transform()->set_position(
        {x, game::SliceController::kThrowY, game::SliceController::kThrowZ});
    Frames(1);
    return go->GetComponent<game::SliceObject>();
  }
  // Runs until the object is up in view, rising or falling.
  bool UntilInView(game::SliceObject* object) {
    engine::Ref<game::SliceObject> ref = object;
    return RunUntil([ref] { return !ref || ref->transform()->position().y > -3; }, 3) && ref;
  }

  static engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Where the object will be that many seconds on, by its velocity.
  static engine::Vector3 Ahead(const game::SliceObject* object, double seconds) {
    engine::Vector3 at = object->transform()->position();
    if (auto* body = object->GetComponent<engine::Rigidbody2D>()) {
      at.x += body->velocity().x * static_cast<float>(seconds);
      at.y += body->velocity().y * static_cast<float>(seconds);
    }
    return at;
  }
  // A finger stroke from 1.5 above to 1.5 below where the object is about
  // to be, over six frames.
  void Cut(const game::SliceObject* object) {
    const engine::Vector3 mid = Ahead(object, 4 * kFrame);
    Stroke(mid + engine::Vector3{0, 1.5f, 0}, mid - engine::Vector3{0, 1.5f, 0});
  }
  void Stroke(engine::Vector3 from, engine::Vector3 to, int steps = 6) {
    world().input().PointerDown(OnScreen(from));
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      world().input().PointerMove(
          OnScreen(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))));
      Frames(1);
    }
    world().input().PointerUp(OnScreen(to));
    Frames(1);
  }
  // The uncut thrown objects; fruit or obstacles.
  static std::vector<game::SliceObject*> Flying(bool obstacles) {
    std::vector<game::SliceObject*> out;
    for (game::SliceObject* o : engine::FindObjectsOfType<game::SliceObject>())
      if (o->gameObject()->activeInHierarchy() && !o->isSliced && o->isObstacle == obstacles &&
          o->gameObject()->CompareTag(game::SliceController::kObjectsTag))
        out.push_back(o);
    return out;
  }
  static std::vector<game::SliceObject*> Halves() {
    std::vector<game::SliceObject*> out;
    for (game::SliceObject* o : engine::FindObjectsOfType<game::SliceObject>())
      if (!o->gameObject()->CompareTag(game::SliceController::kObjectsTag)) out.push_back(o);
    return out;
  }
  int Cash() const { return game_->CashCounter ? game_->CashCounter->CashAmount : -1; }

  game::SliceController* game_ = nullptr;
};

}  // namespace slice_test
