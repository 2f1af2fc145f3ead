#pragma once
// The simple-game kit's wait: "Wait" (seconds, 1 when not given) calls
// onWait, waits, then calls onWaited. Several waits may run at once.
#include "engine/Behaviour.h"
#include "engine/EventList.h"

namespace game {

class SimpleGameWait : public engine::Behaviour {
 public:
  engine::EventList onWait;
  engine::EventList onWaited;

  void Wait(float waitTime = 1);

  void Awake() override;

 private:
  engine::Routine Waiting(float waitTime);
};

}  // namespace game
