#pragma once
// The path a spawned object's movement or scaler takes, read on the
// object's first frame.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

class SimpleGameInfoContainer : public engine::Component {
 public:
  engine::Ref<engine::Transform> movementFrom;
  engine::Ref<engine::Transform> movementTo;
};

}  // namespace game
