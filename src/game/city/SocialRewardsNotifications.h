#pragma once
// The badge of unclaimed social rewards: it follows the currency record's
// flag, checked once a second, and counts its number up to 1 as it opens.
#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"

namespace game {

class SocialRewardsNotifications : public engine::Behaviour {
 public:
  static constexpr long kCheckFrames = 60;
  static constexpr float kCountSeconds = 1;
  static constexpr float kCloseSeconds = 1;

  engine::Ref<engine::TextLabel> Text;
  engine::Ref<engine::Animator> Animator;
  bool visible = false;

  void OnEnable() override;
  void Update() override;

 private:
  void Check();
  engine::Routine DisableWhenClosed();
};

}  // namespace game
