#pragma once
// Reads the result bundle in the city and opens what it asks for. For now:
// the hook the popup stack calls when its overlay hides.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class CityController;

class ParametersManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "ParametersManager";
  static ParametersManager* Instance();
  // Creates the dispatcher under the city's root object; the city calls it
  // while it starts.
  static ParametersManager* Init(CityController* city);
  engine::Ref<CityController> City;
  int refreshes = 0;
  virtual void Refresh() { ++refreshes; }
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
