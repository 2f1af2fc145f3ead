#pragma once
// Puts an object left or right of another, edge to edge, with a margin.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class AlignPositionScript : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> objectToAlignWith;
  bool alignRight = false;
  float marginSpace = 0;
  bool setOnce = false;
  bool setOnceDone = false;

  void Start() override;
  void Update() override;

 private:
  void Align();
};

}  // namespace game
