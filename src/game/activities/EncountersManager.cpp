#include "game/activities/EncountersManager.h"

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/World.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {
struct EncounterState {
  std::optional<Encounter> next;
};
}  // namespace

EncountersManager* EncountersManager::Instance() {
  return engine::InstanceSlot<EncountersManager>().get();
}

EncountersManager* EncountersManager::Init(int64_t cityId) {
  engine::GameObject* handler = engine::GameObject::Find("CityHandler");
  auto* object = engine::GameObject::Create(kObjectName, handler ? handler->transform() : nullptr);
  auto* manager = object->AddComponent<EncountersManager>();
  manager->cityId = cityId;
  engine::InstanceSlot<EncountersManager>() = manager;
  return manager;
}

std::optional<Encounter>& EncountersManager::NextEncounter() {
  return engine::World::Current().State<EncounterState>().next;
}

void EncountersManager::ShowEncounter() {
  if (!NextEncounter()) return;
  PopupsManager::Instance()->ShowPopup(kEncounterPopup, true, false, false, false, true);
}

}  // namespace game
