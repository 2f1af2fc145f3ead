#pragma once
// The anchor of one city on the globe: it sits on the globe's surface,
// carries the city's marker once the globe reply is read, and hides the
// marker while the city is round the back of the globe.
#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "game/travel/GlobeLocation.h"

namespace game {

class GlobeScript;
class GlobeLocationPinpointScript;

class GlobeLocationScript : public engine::Behaviour {
 public:
  static constexpr const char* kCheckVisibility = "CheckVisibility";
  // Farther from the camera than this (in the globe's y-z plane) the marker
  // is round the back.
  static constexpr float kHideDistance = 39.5f;
  static constexpr float kPopInSeconds = 0.1f;
  static constexpr double kFirstCheckSeconds = 3;
  static constexpr double kCheckEverySeconds = 0.5;

  int64_t LocationId = 0;
  engine::Ref<GlobeScript> Globe;
  std::optional<GlobeLocation> Location;
  engine::Ref<GlobeLocationPinpointScript> Pinpoint;
  engine::Vector3 LocationScale{1, 1, 1};
  engine::Vector3 originalPosition{0, 0, 0};
  engine::Ref<GlobeLocationPinpointScript> child;
  engine::Ref<engine::Camera> cam;

  void SetPosition(const GlobeLocation& l);
  void CheckVisibility();

  void Awake() override;
  void Start() override;
};

}  // namespace game
