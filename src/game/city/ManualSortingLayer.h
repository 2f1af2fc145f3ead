#pragma once
// Puts the particle effect of its object on a named drawing layer, for
// effects that must show above the city's default layer.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class ManualSortingLayer : public engine::Behaviour {
 public:
  std::string sortingLayerName = "AboveDefault";

  void Start() override;
};

}  // namespace game
