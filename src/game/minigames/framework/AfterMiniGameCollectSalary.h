#pragma once
// The older after-game popup's collect button.
#include "engine/Behaviour.h"

namespace game {

// Collects the salary: "GoBack" to "GameHandler".
class AfterMiniGameCollectSalary : public engine::Behaviour {
 public:
  void Awake() override;
  void Clicked();
};

}  // namespace game
