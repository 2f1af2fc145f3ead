#pragma once
// The tube as a ring buffer of segments: index 1 is the one the runner is
// in, 0 the one behind it. At every crossing the one behind moves to the
// far end and is rebuilt with new items; no segment is made or destroyed
// after creation.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/minigames/action/piperunner/PipeGamePipe.h"

namespace game {

class PipeGamePipeSystem : public engine::Behaviour {
 public:
  // Carries PipeGamePipe.
  engine::Prefab pipePrefab;
  int pipeCount = 4;
  std::vector<engine::Ref<PipeGamePipe>> pipes;
  // The first emptyPipeCount + 1 segments carry no items.
  int emptyPipeCount = 1;

  // Both return the runner's segment, or null without two segments.
  PipeGamePipe* SetupFirstPipe();
  PipeGamePipe* SetupNextPipe();
  void ShiftPipes();
  void AlignNextPipeWithOrigin();

  void Awake() override;

 private:
  void CentreOnRunnersPipe();
};

}  // namespace game
