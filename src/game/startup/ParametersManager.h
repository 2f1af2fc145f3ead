#pragma once
// Reads the result bundle in the city and opens what it asks for. For now:
// the hook the popup stack calls when its overlay hides.
#include "engine/Behaviour.h"

namespace game {

class ParametersManager : public engine::Behaviour {
 public:
  static ParametersManager* Instance();
  int refreshes = 0;
  virtual void Refresh() { ++refreshes; }
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
