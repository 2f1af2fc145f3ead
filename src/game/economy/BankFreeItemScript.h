#pragma once
// The free coins or tickets card: the amount and its product look, a
// countdown to the next free claim and the claim button. The claim flies
// the pieces at once and turns the card to collected; only the backend's
// answer changes the totals.
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/economy/FreeShopItem.h"

namespace game {

class CurrencyReceivedItem;
class TextMeshProCountdown;

// What the card's host provides: the two fly-in effects.
class BankFreeItemHost : public engine::Behaviour {
 public:
  engine::Ref<CurrencyReceivedItem> CoinsReceived;
  engine::Ref<CurrencyReceivedItem> TicketsReceived;
};

class BankFreeItemScript : public engine::Behaviour {
 public:
  static constexpr const char* kClaimScript = "claim_free_shop_item.php";
  static constexpr const char* kFreeTerm = "Common texts/COMMON_FREE";
  static constexpr const char* kCollectedTerm = "Common texts/COMMON_COLLECTED";
  static constexpr const char* kNoLookLog = "The free card has no product look number ";
  static constexpr float kFadeSeconds = 1;

  engine::Ref<engine::TextLabel> ItemAmount;
  engine::Ref<TextMeshProCountdown> Countdown;
  engine::Ref<engine::GameObject> Amount;
  engine::Ref<engine::GameObject> ItemContainer;
  engine::Ref<engine::GameObject> ClaimButton;
  engine::Ref<engine::GameObject> ClaimedButton;
  std::vector<engine::Ref<engine::GameObject>> CoinItems;
  std::vector<engine::Ref<engine::GameObject>> TicketItems;
  engine::Ref<engine::TextLabel> RibbonText;
  engine::Ref<BankFreeItemHost> Host;
  FreeShopItem item;

  void Awake() override;
  void OnEnable() override;

  void SetFreeItem(const FreeShopItem& freeItem);
  void Claim();

 private:
  void ShowClaimable(bool claimable);
  // A usable reply of the claim.
  void Claimed(const Json& reply);

  engine::Ref<engine::GameObject> look_;
  bool claimable_ = false;
};

}  // namespace game
