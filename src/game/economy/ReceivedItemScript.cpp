#include "game/economy/ReceivedItemScript.h"

#include <string>

#include "engine/Debug.h"
#include "engine/SceneManager.h"

namespace game {
namespace {
constexpr const char* kCoinsName = " COINS";
constexpr const char* kTicketsName = " TICKETS";
}  // namespace

ReceivedItemScript* ReceivedItemScript::ReceivedItem(int64_t itemId, ReceivedItemType itemType) {
  if (itemType == ReceivedItemType::COINS || itemType == ReceivedItemType::TICKETS) {
    engine::Debug::Log(std::string(kCurrencyRevealLog) + std::to_string(itemId) +
                       (itemType == ReceivedItemType::COINS ? kCoinsName : kTicketsName));
    return nullptr;
  }
  if (itemType != ReceivedItemType::ITEM) return nullptr;
  engine::Prefab prefab = engine::Resources::Load(kTemplatePath);
  if (!prefab) return nullptr;
  engine::GameObject* obj = engine::Instantiate(prefab);
  auto* script = obj ? obj->GetComponent<ReceivedItemScript>() : nullptr;
  if (!script) return nullptr;
  script->itemId = itemId;
  script->itemType = itemType;
  return script;
}

engine::GameObject* ReceivedItemScript::BuildTemplate() {
  engine::GameObject* obj = engine::GameObject::Create(kObjectName);
  obj->AddComponent<ReceivedItemScript>();
  return obj;
}

}  // namespace game
