#pragma once
// The city's traffic as scene data: a road controller with its routes and
// car templates, and a train line, under the city picture that drags.
#include "engine/GameObject.h"

namespace game {

class TrafficRoutes {
 public:
  static constexpr const char* kRoadsObject = "Traffic";
  static constexpr const char* kTrainsObject = "TrainTraffic";
  static constexpr const char* kVehiclesObject = "Vehicles";
  static constexpr const char* kRoutesObject = "Routes";

  // Builds both controllers under the root's drag object (the root itself
  // when it has none).
  static void Build(engine::GameObject* root);
};

}  // namespace game
