#include "game/city/CityController.h"

#include "engine/World.h"

namespace game {
namespace {
struct ControllerSlot {
  engine::Ref<CityController> instance;
  bool fromSplash = false;
  std::optional<std::map<int64_t, int>> locationQuestions;
};
ControllerSlot& State() { return engine::World::Current().State<ControllerSlot>(); }
engine::Ref<CityController>& Slot() {
  return engine::World::Current().State<ControllerSlot>().instance;
}
}  // namespace

CityController* CityController::Instance() { return Slot().get(); }
bool& CityController::FromSplash() { return State().fromSplash; }
std::optional<std::map<int64_t, int>>& CityController::LocationQuestions() {
  return State().locationQuestions;
}

void CityController::Awake() { Slot() = this; }

void CityController::OnDestroy() {
  if (Slot().get() == this) Slot().reset();
}

}  // namespace game
