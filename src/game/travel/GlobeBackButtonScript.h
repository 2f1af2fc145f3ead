#pragma once
// The globe's way back to the player's current city; only the first tap
// counts.
#include "engine/Behaviour.h"

namespace game {

class GlobeBackButtonScript : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "BackButton";
  bool clicked = false;

  void Awake() override;
  void Clicked();
};

}  // namespace game
