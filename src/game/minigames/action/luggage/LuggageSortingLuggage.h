#pragma once
// One bag of the luggage game: its destination, and the scene's controller.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class LuggageSortingGameController;

class LuggageSortingLuggage : public engine::Behaviour {
 public:
  std::string dest;
  // Found on the bag's first frame.
  engine::Ref<LuggageSortingGameController> controller;
  // Set when a box has taken the bag, so that no other box takes it again
  // before it is gone.
  bool sorted = false;

  void Start() override;
};

}  // namespace game
