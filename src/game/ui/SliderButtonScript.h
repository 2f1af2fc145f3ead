#pragma once
// The knob of a slider: a press on it starts a drag that follows the
// pointer along the track.
#include "engine/Behaviour.h"
#include "engine/Camera.h"

namespace game {

class SliderScript;

class SliderButtonScript : public engine::Behaviour {
 public:
  engine::Ref<SliderScript> Slider;
  bool mouseDown = false;
  // The rig's top orthographic camera.
  engine::Ref<engine::Camera> cam;

  void Update() override;
};

}  // namespace game
