#pragma once
// The recycling intro panel's start button: a tap starts the panel's hide
// animation.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class RecycleIntroContainer;

class RecycleStartButton : public engine::Behaviour {
 public:
  engine::Ref<RecycleIntroContainer> Intro;

  void Clicked();
  void Awake() override;
};

}  // namespace game
