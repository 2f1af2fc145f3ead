#pragma once
// The pre-job screen's start button: one start request at a time, and none
// at all while the screen has no job.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class PreJobController;

class PreJobStartButton : public engine::Behaviour {
 public:
  engine::Ref<PreJobController> preJobController;
  bool mayClick = true;

  void Awake() override;
  void Clicked();
};

}  // namespace game
