#pragma once
// Keeps a text drawn above the interface by giving its renderer a fixed
// sorting order.
#include "engine/Behaviour.h"

namespace game {

class AboveInterfaceText : public engine::Behaviour {
 public:
  int sortingOrder = 10;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace game
