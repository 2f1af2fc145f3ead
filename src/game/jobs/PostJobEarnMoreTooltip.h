#pragma once
// The floating earn-more hint: bobs up and down for as long as it is shown.
#include "engine/Behaviour.h"
#include "engine/Tween.h"

namespace game {

class PostJobEarnMoreTooltip : public engine::Behaviour {
 public:
  static constexpr float kLift = 0.25f;
  static constexpr float kSeconds = 1;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Tweener bob_;
  float restY_ = 0;
  bool hasRest_ = false;
};

}  // namespace game
