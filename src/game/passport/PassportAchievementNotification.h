#pragma once
// The book's badge of achievements waiting to be claimed, checked once a
// second: it animates in while there are some and out, its animator off a
// second later, when there are none or no achievements store.
#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class PassportAchievementNotification : public engine::Behaviour {
 public:
  static constexpr long kCheckFrames = 60;
  static constexpr float kCloseSeconds = 1;
  static constexpr const char* kCloseParameter = "close";

  engine::Ref<engine::Animator> Animator;
  bool visible = false;

  void Update() override;

 private:
  engine::Routine DisableWhenClosed();
};

}  // namespace game
