#pragma once
// The area that steers the player's paddle: a press that begins on it
// selects the paddle, the release deselects it.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace game {

class PongInput;

class PongInputDrag : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "MouseDragObject";

  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::GameObject> player;
  engine::Ref<PongInput> input;

  void mouseDown();
  void mouseUp();

  void Start() override;
  void Update() override;
};

}  // namespace game
