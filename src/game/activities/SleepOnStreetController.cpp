#include "game/activities/SleepOnStreetController.h"

#include "engine/World.h"

namespace game {
namespace {

struct SleepOnStreetControllerSlot {
  engine::Ref<SleepOnStreetController> instance;
};

engine::Ref<SleepOnStreetController>& Slot() { return engine::World::Current().State<SleepOnStreetControllerSlot>().instance; }

}  // namespace

SleepOnStreetController* SleepOnStreetController::Instance() { return Slot().get(); }

void SleepOnStreetController::Awake() { Slot() = this; }

void SleepOnStreetController::WatchedVideo() {
  if (sleeping) return;
  sleeping = true;
}

}  // namespace game
