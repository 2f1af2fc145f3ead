#pragma once
// The globe, where the player leaves a city and travels to the next. So far
// the flag that a trip is under way, which keeps interstitials away, and
// the city balance reported as the globe opens.
#include "engine/Behaviour.h"

namespace game {

class GlobeScript : public engine::Behaviour {
 public:
  // A trip is under way; shared by the whole run.
  static bool& Travelling();

  void Start() override;
};

}  // namespace game
