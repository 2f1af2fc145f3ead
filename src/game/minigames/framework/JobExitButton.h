#pragma once
// The quit button of a running job game: it stops the game and asks
// whether to leave; yes ends the game with the earnings so far, no goes on.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class JobGameController;

class JobExitButton : public engine::Behaviour {
 public:
  engine::Ref<JobGameController> controller;

  void Awake() override;
  void Clicked();
};

}  // namespace game
