#pragma once
// On a child of the globe-turning travel scene: its animation's event
// starts the scene change of the TransportationTowards above it.
#include "engine/Behaviour.h"

namespace game {

class TriggerNewLevel : public engine::Behaviour {
 public:
  static constexpr const char* kTriggerMessage = "triggerNewLevelLoad";

  void triggerNewLevelLoad();
  void Awake() override;
};

}  // namespace game
