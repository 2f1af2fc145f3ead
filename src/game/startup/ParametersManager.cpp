#include "game/startup/ParametersManager.h"

#include "engine/World.h"

namespace game {
namespace {
struct ParamsSlot {
  engine::Ref<ParametersManager> instance;
};
engine::Ref<ParametersManager>& S() { return engine::World::Current().State<ParamsSlot>().instance; }
}  // namespace

ParametersManager* ParametersManager::Instance() { return S().get(); }
void ParametersManager::Awake() { S() = this; }
void ParametersManager::OnDestroy() {
  if (S().get() == this) S().reset();
}

}  // namespace game
