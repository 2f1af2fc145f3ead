#pragma once
// The photo scene's way out: a press loads the player's current city.
#include "engine/Behaviour.h"
#include "game/travel/GlobeScript.h"

namespace game {

class SightBackToCityButton : public engine::Behaviour {
 public:
  static constexpr const char* kTextTerm = GlobeScript::kBackToCityTerm;
  static constexpr const char* kNoCityLog = "No city scene to go back to from the sight photo";

  bool isActive = true;

  void Update() override;
};

}  // namespace game
