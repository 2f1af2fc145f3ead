#pragma once
// Turns its object smoothly so that its forward axis faces the camera.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class LookAtCamera : public engine::Behaviour {
 public:
  static constexpr float kTurnRate = 5;

  engine::Ref<engine::GameObject> cam;

  void Update() override;
};

}  // namespace game
