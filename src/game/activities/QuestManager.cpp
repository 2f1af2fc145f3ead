#include "game/activities/QuestManager.h"

#include <string>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "game/city/PinPointManager.h"

namespace game {

QuestManager* QuestManager::Instance() { return engine::InstanceSlot<QuestManager>().get(); }

QuestManager* QuestManager::Init(int64_t cityId) {
  engine::GameObject* handler = engine::GameObject::Find(kCityHandlerObject);
  engine::GameObject* obj = engine::GameObject::Create(kObjectPrefix + std::to_string(cityId) + ")",
                                                       handler ? handler->transform() : nullptr);
  auto* manager = obj->AddComponent<QuestManager>();
  manager->cityId = cityId;
  engine::InstanceSlot<QuestManager>() = manager;
  return manager;
}

void QuestManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void QuestManager::RenderQuest(const Json& baseObject) {
  questId = JsonReader::Long(baseObject, "id");
  ActivePinPoint.reset();
  if (questId <= 0) return;
  PinPointScript* pin = PinPointManager::ShowPinpoint(PinPointTypes::QUEST, questId, -1, false);
  if (!pin) {
    engine::Debug::LogWarning("Quest " + std::to_string(questId) + " has no place in this city.");
    return;
  }
  engine::Transform* character = pin->transform()->parent();
  ActivePinPoint = character ? character->gameObject() : pin->gameObject();
}

}  // namespace game
