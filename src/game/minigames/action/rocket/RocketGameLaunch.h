#pragma once
// The rocket game's fire control, beside the controller: a press anywhere
// (touch or the left button) fires the first rocket of the active level
// when it is ready and play is not paused.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class RocketGameController;

class RocketGameLaunch : public engine::Behaviour {
 public:
  static constexpr float kButtonDownSeconds = 0.5f;

  engine::Ref<RocketGameController> controller;
  engine::Ref<engine::GameObject> buttonUnpressedSprite;

  void LaunchRocket();
  void ButtonUp();
  // Whether the first rocket is strictly inside the main camera's view.
  bool OnScreen() const;

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
