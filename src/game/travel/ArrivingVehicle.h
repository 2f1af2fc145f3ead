#pragma once
// A vehicle of the arrival scene; its arrival animation ends with the event
// that hands the scene on.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class ArrivingToCity;

class ArrivingVehicle : public engine::Behaviour {
 public:
  engine::Ref<ArrivingToCity> ArrivingController;

  void TransportationDone();
  void Awake() override;
};

}  // namespace game
