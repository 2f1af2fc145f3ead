#pragma once
// The intro panel's start button: a tap starts the panel's hide animation.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class MiniGameIntroduction;

class MiniGameStartButton : public engine::Behaviour {
 public:
  engine::Ref<MiniGameIntroduction> Intro;

  void Clicked();
  void Awake() override;
};

}  // namespace game
