#include "game/startup/ParametersManager.h"

#include "engine/World.h"
#include "game/city/CityController.h"

namespace game {
namespace {
struct ParamsSlot {
  engine::Ref<ParametersManager> instance;
};
engine::Ref<ParametersManager>& S() { return engine::World::Current().State<ParamsSlot>().instance; }
}  // namespace

ParametersManager* ParametersManager::Instance() { return S().get(); }
ParametersManager* ParametersManager::Init(CityController* city) {
  auto* root = city ? city->transform()->root() : nullptr;
  auto* go = engine::GameObject::Create(kObjectName, root);
  auto* manager = go->AddComponent<ParametersManager>();
  manager->City = city;
  S() = manager;
  return manager;
}
void ParametersManager::Awake() { S() = this; }
void ParametersManager::OnDestroy() {
  if (S().get() == this) S().reset();
}

}  // namespace game
