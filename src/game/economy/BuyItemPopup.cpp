#include "game/economy/BuyItemPopup.h"

#include <charconv>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "game/startup/ParameterPassing.h"
#include "game/ui/DestroyOnClick.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

const char* Flag(bool on) { return on ? "1" : "0"; }

}  // namespace

void BuyItemPopup::ShowBuyItemPopup(int64_t itemId, bool consumable, bool isBackpack,
                                    bool autoConsume, bool isTouristCenterBuy) {
  ParameterPassing::PutParameter(kItemIdKey, std::to_string(itemId));
  ParameterPassing::PutParameter(kConsumableKey, Flag(consumable));
  ParameterPassing::PutParameter(kIsBackpackKey, Flag(isBackpack));
  ParameterPassing::PutParameter(kAutoConsumeKey, Flag(autoConsume));
  ParameterPassing::PutParameter(kIsTouristCenterBuyKey, Flag(isTouristCenterBuy));
  if (PopupsManager* stack = PopupsManager::Instance()) stack->ShowPopup(kSceneName);
}

void BuyItemPopup::Start() {
  auto bundle = ParameterPassing::GetParameterBundle();
  std::string id = bundle ? (*bundle)[kItemIdKey] : std::string();
  auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), itemId);
  if (id.empty() || error != std::errc() || end != id.data() + id.size()) {
    engine::Debug::LogWarning("The buy-item popup got no item id");
    itemId = 0;
  }
  consumable = bundle && (*bundle)[kConsumableKey] == "1";
  if (ItemText) ItemText->text = itemId ? std::to_string(itemId) : std::string();
}

void BuyItemPopup::BuildScene() {
  using namespace engine;
  GameObject* root = GameObject::Create(kSceneName);
  root->AddComponent<Popup>();
  auto* script = root->AddComponent<BuyItemPopup>();
  GameObject* content = GameObject::Create("Content", root->transform());
  GameObject* backdrop = GameObject::Create("Backdrop", content->transform());
  backdrop->transform()->set_localPosition({0, 0, 1});
  backdrop->AddComponent<BoxCollider2D>()->size = {6, 5};
  GameObject* item = GameObject::Create("ItemText", content->transform());
  item->transform()->set_localPosition({0, 1, 0});
  script->ItemText = item->AddComponent<TextLabel>();
  GameObject* close = GameObject::Create("CloseButton", content->transform());
  close->transform()->set_localPosition({0, -1.5f, 0});
  close->AddComponent<BoxCollider2D>()->size = {2, 0.8f};
  close->AddComponent<DestroyOnClick>()->objectToDestroy = root;
}

}  // namespace game
