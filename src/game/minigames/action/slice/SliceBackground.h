#pragma once
// The slicing game's input: while the game takes cuts and the finger is
// down, the slicer follows it (keeping its own z) and the controller knows
// the finger is down.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace game {

class SliceController;

class SliceBackground : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Slicer;
  engine::Ref<SliceController> Controller;
  // The camera rig's orthographic camera when the scene sets none.
  engine::Ref<engine::Camera> orthographicCamera;

  void Update() override;

 private:
  engine::Camera* Cam();
};

}  // namespace game
