#include "game/economy/ReceivedItemScript.h"

#include "engine/SceneManager.h"
#include "game/city/CityHUD.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/FastCurrencyReceived.h"

namespace game {
namespace {

// The HUD icon a currency flies to, or null outside a city.
engine::GameObject* HudIcon(ReceivedItemType itemType) {
  CityHUD* hud = CityHUD::Instance();
  if (!hud) return nullptr;
  ButtonTemplate* button =
      itemType == ReceivedItemType::COINS ? hud->Coins.get() : hud->Tickets.get();
  return button && button->Icon ? button->Icon->gameObject() : nullptr;
}

}  // namespace

ReceivedItemScript* ReceivedItemScript::ReceivedItem(int64_t itemId, ReceivedItemType itemType) {
  if (itemType == ReceivedItemType::COINS || itemType == ReceivedItemType::TICKETS) {
    FastCurrencyReceived::Init(itemType == ReceivedItemType::COINS
                                   ? FastCurrencyReceivedType::Coins
                                   : FastCurrencyReceivedType::Tickets,
                               itemId, kCurrencyStart, HudIcon(itemType));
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
