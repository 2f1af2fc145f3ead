#include "game/city/CityController.h"

#include "engine/World.h"

namespace game {
namespace {
struct ControllerSlot {
  engine::Ref<CityController> instance;
};
engine::Ref<CityController>& Slot() {
  return engine::World::Current().State<ControllerSlot>().instance;
}
}  // namespace

CityController* CityController::Instance() { return Slot().get(); }

void CityController::Awake() { Slot() = this; }

void CityController::OnDestroy() {
  if (Slot().get() == this) Slot().reset();
}

}  // namespace game
