#pragma once
// The settings button's friend-request badge with the number of requests.
#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class SettingsFacebookNotifications : public engine::Behaviour {
 public:
  static constexpr long kCheckFrames = 60;

  engine::Ref<engine::TextLabel> Text;
  engine::Ref<engine::Animator> Animator;
  bool visible = false;

  void Update() override;
};

}  // namespace game
