#pragma once
// The "!" badge of the free-rewards panel: shown while a free video can be
// played, looked at every 60 frames.
#include <cstdint>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/TextLabel.h"

namespace game {

class ShopPopupFreeNotifications : public engine::Behaviour {
 public:
  static constexpr const char* kBadgeText = "!";
  static constexpr const char* kCloseParameter = "close";
  static constexpr long kCheckFrames = 60;

  engine::Ref<engine::TextLabel> Text;
  engine::Ref<engine::Animator> Animator;
  bool visible = false;
  // The last availability seen, 0 or 1; -1 before the first check.
  int64_t lastCount = -1;

  void Start() override;
  void Update() override;
};

}  // namespace game
