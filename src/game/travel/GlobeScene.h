#pragma once
// The globe scene's objects: the city anchors at their places on the
// sphere, the markers, popup, zoom and rotators, the four vehicles, the
// transport networks and the trip's line.
#include <cstdint>

#include "engine/Transform.h"

namespace game {

struct GlobeCityPlace {
  int64_t id;
  const char* name;
  float latitude;
  float longitude;
};

class GlobeScene {
 public:
  static constexpr float kCameraDistance = 40;

  // A place on the globe's sphere of that radius; longitude 0 faces the
  // camera.
  static engine::Vector3 OnSphere(float latitude, float longitude, float radius);
  static void Build();
};

}  // namespace game
