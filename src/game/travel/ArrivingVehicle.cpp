/*
 * Hands the animation's end event on from the vehicle's object to the scene's controller, if one
 * is set.
 */
#include "game/travel/ArrivingVehicle.h"

#include "game/travel/ArrivingToCity.h"

namespace game {

void ArrivingVehicle::Awake() {
  Handle(ArrivingToCity::kTransportationDoneMessage, &ArrivingVehicle::TransportationDone);
}

void ArrivingVehicle::TransportationDone() {
  if (ArrivingController) ArrivingController->TransportationDone();
}

}  // namespace game
