#pragma once
// The city's two-finger zoom of its picture, between 1 and 2 times, and the
// glide back to rest size that popups and tapped places ask for.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/city/CityGlide.h"

namespace game {

class CityPinchController : public engine::Behaviour {
 public:
  static constexpr float kDefaultZoomSeconds = kCityGlideSeconds;
  static constexpr float MAX_SCALE = 2;
  static constexpr float MIN_SCALE = 1;

  static CityPinchController* Instance();
  // The object the pinch scales; a city without one has nothing to zoom.
  engine::Ref<engine::GameObject> PinchObject;
  // First touch minus second touch (screen), at the pinch's start and now.
  engine::Vector2 origDist{0, 0};
  engine::Vector2 curDist{0, 0};
  // PinchObject's local x scale at the pinch's start.
  float origScale = 1;
  // Glides started back to the rest size.
  int defaultZoomRequests = 0;

  // Glides the zoomed object back to scale 1 and the dragged picture back
  // to its rest place; does nothing at scale 1.
  void DefaultZoom();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine ZoomBack();
};

}  // namespace game
