#pragma once
// One star of the rating panel; a tap gives its rating.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class RateButton;

class RateStar : public engine::Behaviour {
 public:
  engine::Ref<RateButton> RateButtonController;
  int RateNumber = 1;

  void Awake() override;
  void Clicked();
};

}  // namespace game
