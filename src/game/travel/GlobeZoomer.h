#pragma once
// The globe's zoom: the uniform scale of one object, pinched with two
// fingers between its bounds, with the scripted zooms a city's selection
// uses. During a trip it is switched off.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class GlobeZoomer : public engine::Behaviour {
 public:
  static constexpr float kDefaultZoom = 0.78f;
  static constexpr float kDefaultZoomSeconds = 0.4f;

  float CurrentZoom = 1;
  float MAX_SCALE = 2.5f;
  float MIN_SCALE = 0.8f;
  // Finger 0 minus finger 1 now and when the pinch began, in pixels.
  engine::Vector2 curDist{0, 0};
  engine::Vector2 origDist{0, 0};
  float origScale = 1;
  engine::Ref<engine::GameObject> PinchObject;
  bool IsAnimating = false;

  // To MAX_SCALE over `time`; with zoomOut first to 1 in half the time.
  void ZoomInMax(float time, bool zoomOut);
  void DefaultZoom();
  void ZoomIn(float factor, float time);

  void Update() override;

 private:
  void Animate(float to, float time, const std::function<void()>& then = {});
};

}  // namespace game
