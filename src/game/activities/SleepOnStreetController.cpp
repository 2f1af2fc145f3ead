#include "game/activities/SleepOnStreetController.h"

#include "engine/InstanceSlot.h"

namespace game {

SleepOnStreetController* SleepOnStreetController::Instance() {
  return engine::InstanceSlot<SleepOnStreetController>().get();
}

void SleepOnStreetController::Awake() { engine::InstanceSlot<SleepOnStreetController>() = this; }

void SleepOnStreetController::WatchedVideo() {
  if (sleeping) return;
  sleeping = true;
}

}  // namespace game
