#include "game/items/UpgradeBackpackItem.h"

#include "engine/Physics2D.h"
#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "game/economy/BuyItemPopup.h"
#include "game/net/AsyncImageScript.h"

namespace game {

void UpgradeBackpackItem::Awake() { Handle(messages::kClicked, &UpgradeBackpackItem::Clicked); }

void UpgradeBackpackItem::SetUpUpgradeButton(int64_t nextItemId, const std::string& imageUrl) {
  NextItemId = nextItemId;
  NextItemImageUrl = imageUrl;
  if (auto* area = GetComponent<engine::Collider2D>()) area->set_enabled(false);
  if (ItemIcon && !imageUrl.empty()) ItemIcon->LoadImage(imageUrl);
  StopAllCoroutines();
  StartCoroutine(EnableLater());
}

engine::Routine UpgradeBackpackItem::EnableLater() {
  co_await Yielders::Get(kArmSeconds);
  if (auto* area = GetComponent<engine::Collider2D>()) area->set_enabled(true);
}

void UpgradeBackpackItem::Clicked() {
  // The tap dispatcher skips a disabled collider; a message sent straight
  // to the button is held to the same wait.
  auto* area = GetComponent<engine::Collider2D>();
  if ((area && !area->enabled()) || NextItemId < 1) return;
  BuyItemPopup::ShowBuyItemPopup(NextItemId, false);
}

}  // namespace game
