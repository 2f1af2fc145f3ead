#pragma once
// One of the globe's four vehicles: keeps itself on the globe's surface,
// turned toward its target, and runs a trip's movement: a flight (the trip
// moves it; it grows, rises and shrinks back) or a drive along a route.
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

class GlobeScript;

class GlobeVehicleLookAt : public engine::Behaviour {
 public:
  GlobeScript* Globe = nullptr;
  // The current steering target; none until set.
  engine::Ref<engine::Transform> LookAt;

  // A flight of `time` seconds; with skipHeight the vehicle keeps to the
  // surface.
  void StartFlightObjectAnimation(float time, bool skipHeight = false);
  // A drive along `path` (origin first, at least two points); callbackDone
  // runs once the vehicle has stopped at the last point.
  void AnimatePath(std::vector<engine::Ref<engine::GameObject>> path,
                   std::function<void()> callbackDone = {});
};

}  // namespace game
