#pragma once
// Places its object at a set local position in browser builds; on this
// platform its hooks do nothing.
#include "engine/Behaviour.h"
#include "engine/Transform.h"

namespace game {

class LocalPositionInWebGL : public engine::Behaviour {
 public:
  engine::Vector3 Postion{0, 0, 0};

  void Awake() override;
  void OnEnable() override;
};

}  // namespace game
