#pragma once
// Activates an object once another one comes within reach; it never
// switches it off again.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class DistanceActivator : public engine::Behaviour {
 public:
  float Distance = 0;
  engine::Ref<engine::GameObject> OtherObject;
  engine::Ref<engine::GameObject> ObjectToActivate;

  void Update() override;
};

}  // namespace game
