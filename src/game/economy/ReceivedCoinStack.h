#pragma once
// A coin stack whose animation stops in its last pose.
#include "engine/Behaviour.h"

namespace game {

class ReceivedCoinStack : public engine::Behaviour {
 public:
  static constexpr const char* kDisableAnimation = "DisableAnimation";

  void Awake() override;
  // The end of the stack's animation: its animator goes off.
  void DisableAnimation();
};

}  // namespace game
