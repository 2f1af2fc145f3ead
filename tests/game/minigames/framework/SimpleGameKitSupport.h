#pragma once
// The simple-game kit's test ground: a small scene of the camera rig, the
// kit's controller with its score display, bar and game timer, and components
// added under the controller as a test needs them; the pointer driven in
// world units.
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/SimpleGameController.h"
#include "game/minigames/framework/SimpleGameScoreCounter.h"
#include "game/ui/GameTimerScript.h"
#include "game/ui/RaycastHandler.h"

namespace simple_game_test {

// Counts the calls an event list makes to it.
class CallLog : public engine::Behaviour {
 public:
  std::vector<std::string> seen;
  void Awake() override {
    for (const char* name :
         {"A", "B", "Up", "Down", "Left", "Right", "Drag", "Release", "Reached", "Faded", "Waited"})
      AddHandler(name, [this, name](const std::any&) { seen.emplace_back(name); });
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& s : seen) n += s == name ? 1 : 0;
    return n;
  }
};

class SimpleGameKitTest : public testing_support::GameTest {
 protected:
  // The controller, built with its display; Build lets a test add components
  // before the first frame.
  game::SimpleGameController* Build() {
    engine::BuildScope scope;
    game::CameraHandler::BuildRig()->AddComponent<game::RaycastHandler>();
    root_ = engine::GameObject::Create("SimpleGame");
    game_ = root_->AddComponent<game::SimpleGameController>();
    engine::GameObject* counter = engine::GameObject::Create("CashCounter", root_->transform());
    auto* display = counter->AddComponent<game::SimpleGameScoreCounter>();
    display->scoreText = engine::GameObject::Create("ScoreText", counter->transform())
                             ->AddComponent<engine::TextLabel>();
    engine::GameObject* bar = engine::GameObject::Create("ProgressBar", counter->transform());
    bar->AddComponent<engine::SpriteRenderer>();
    bar->transform()->set_localScale({0, 1, 1});
    bar->AddComponent<game::GameProgressBarScript>();
    engine::GameObject* timer =
        engine::GameObject::Create(game::GameTimerScript::kObjectName, counter->transform());
    display->GameTimer = timer->AddComponent<game::GameTimerScript>();
    display->GameTimer->timerText = timer->AddComponent<engine::TextLabel>();
    game_->counter = display;
    calls_ = engine::GameObject::Create("CallLog", root_->transform())->AddComponent<CallLog>();
    return game_;
  }
  // The first frame, the second's wait and the countdown.
  bool Begin() {
    Frames(2);
    return RunUntil([this] { return game_->CanClick(); }, 6);
  }
  engine::GameObject* Place(const char* name, engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name, root_->transform());
    go->transform()->set_position(at);
    return go;
  }

  static engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Press(engine::Vector3 at) {
    world().input().PointerDown(OnScreen(at));
    Frames(1);
  }
  void MoveTo(engine::Vector3 at) {
    world().input().PointerMove(OnScreen(at));
    Frames(1);
  }
  void Release(engine::Vector3 at) {
    world().input().PointerUp(OnScreen(at));
    Frames(1);
  }
  void Swipe(engine::Vector3 from, engine::Vector3 to) {
    Press(from);
    MoveTo(to);
    Release(to);
  }

  engine::GameObject* root_ = nullptr;
  game::SimpleGameController* game_ = nullptr;
  CallLog* calls_ = nullptr;
};

}  // namespace simple_game_test
