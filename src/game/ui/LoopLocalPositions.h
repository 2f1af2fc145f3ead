#pragma once
// Moves an object along its legs again and again: a pause, a jump to the
// leg's start, an eased move to its end, then the next leg, wrapping to
// the first. An optional trail emits only while the object moves. With no
// legs or nothing to move it stays still.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "game/ui/FromToVector3.h"

namespace game {

class LoopLocalPositions : public engine::Behaviour {
 public:
  static constexpr float kFirstWait = 0.75f;
  static constexpr float kPause = 0.5f;
  static constexpr float kMoveTime = 2.0f;

  engine::Ref<engine::GameObject> Thing;
  std::int32_t CurrentStep = 0;
  std::vector<FromToVector3> Steps;
  engine::Ref<engine::ParticleSystem> ps;

  void Awake() override;
  void Start() override;

 private:
  engine::Routine Loop();
  void SetEmission(bool on);
};

}  // namespace game
