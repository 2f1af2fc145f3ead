#pragma once
// A restart button: sends "StartGame" to the scene's "GameHandler" and
// hides the panel that holds the button.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class MiniGameRestart : public engine::Behaviour {
 public:
  // Filled on tap.
  engine::Ref<engine::GameObject> controller;

  void Clicked();
  void Awake() override;
};

}  // namespace game
