#pragma once
// The backpack button's mark: shown while the backpack is full.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class BackpackNotifications : public engine::Behaviour {
 public:
  static constexpr long kCheckFrames = 60;

  engine::Ref<engine::GameObject> ExclamationMark;
  float lastCount = 0;

  void Start() override;
  void Update() override;
};

}  // namespace game
