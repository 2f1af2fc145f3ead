#pragma once
// Slides in from 5 units towards an edge, and fades in when the object has
// a fader, each time it is enabled.
#include "engine/Behaviour.h"
#include "engine/Transform.h"

namespace game {

enum class MoveInFromType { Top = 0, Right = 1, Bottom = 2, Left = 3 };

class MoveInFromEdge : public engine::Behaviour {
 public:
  static constexpr float kDistance = 5;
  static constexpr float kMoveSeconds = 1;

  MoveInFromType FromType = MoveInFromType::Top;
  float Delay = 0;
  float Time = 1;
  engine::Vector3 startPos{0, 0, 0};
  engine::Vector3 endPos{0, 0, 0};

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine MoveIn();
};

}  // namespace game
