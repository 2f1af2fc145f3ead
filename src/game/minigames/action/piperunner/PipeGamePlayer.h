#pragma once
// The runner's travel: the runner stays in place while the tube system
// turns about the current segment's bend centre and the world about the
// tube axis; holding the left or right half of the screen turns the
// runner's body around the axis.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class PipeGamePipe;
class PipeGamePipeSystem;

class PipeGamePlayer : public engine::Behaviour {
 public:
  engine::Ref<PipeGamePipeSystem> pipeSystem;
  float distanceTraveled = 0;
  // Length units per second; the game sets it.
  float velocity = 0;
  engine::Ref<PipeGamePipe> currentPipe;
  float deltaToRotation = 0;
  float systemRotation = 0;
  float rotationVelocity = 180;
  float worldRotation = 0;
  float avatarRotation = 0;
  engine::Ref<engine::Transform> world;
  engine::Ref<engine::Transform> rotater;
  int inputDir = 0;
  // Steering is off while set; the game sets it.
  bool stunned = false;

  void SetupCurrentPipe();
  void UpdateAvatarRotation();

  void Start() override;
  void Update() override;
};

}  // namespace game
