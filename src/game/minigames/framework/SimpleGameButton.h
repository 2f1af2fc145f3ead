#pragma once
// A button of the simple-game kit: a tap while the controller's input is
// open (optionally with a press bounce) calls its event list.
#include "engine/Behaviour.h"
#include "engine/EventList.h"
#include "engine/GameObject.h"

namespace game {

class SimpleGameController;

class SimpleGameButton : public engine::Behaviour {
 public:
  static constexpr float kPressScale = 0.9f;
  static constexpr float kPressSeconds = 0.1f;

  bool animate = false;
  engine::EventList onClick;

  void Clicked();
  void Awake() override;

 private:
  engine::Ref<SimpleGameController> controller_;
};

}  // namespace game
