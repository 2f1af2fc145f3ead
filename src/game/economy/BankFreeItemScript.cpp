/*
 * Fills the free-item card from a FreeShopItem and runs its claim. SetFreeItem stores the item,
 * and Claim later takes the kind, amount and interval from that copy. A claim turns the card to
 * collected before the request goes out, and claimable_ then blocks further claims until
 * SetFreeItem brings an enabled item. The reply passes Usable first; Claimed then writes the new
 * totals or leaves them alone.
 */
#include "game/economy/BankFreeItemScript.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/SpriteRenderer.h"
#include "game/common/AlphaScript.h"
#include "game/common/DateTime.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/ui/CurrencyReceivedItem.h"
#include "game/ui/TextMeshProCountdown.h"

namespace game {
namespace {

// A claim's reply the card can act on: a success flag; on a yes a numeric
// code; with code 0 the new totals in its data.
bool Usable(const Json& reply) {
  const Json* ok = JsonReader::Find(reply, "success");
  const std::optional<bool> yes = ok ? JsonReader::ToBool(*ok) : std::nullopt;
  if (!yes) return false;
  // A refusal needs no code, so a false success flag alone is usable and is not reported.
  if (!*yes) return true;
  const Json* code = JsonReader::Find(reply, "code");
  const std::optional<int64_t> number = code ? JsonReader::ToLong(*code) : std::nullopt;
  if (!number) return false;
  // Code 0 must bring its data object; a reply with code 3 passes without one.
  return *number != 0 || JsonReader::Object(reply, "data") != nullptr;
}

}  // namespace

void BankFreeItemScript::Awake() { Handle("Claim", &BankFreeItemScript::Claim); }

// An Amount without a fader gets one here; later enables reuse it, so the fade replays without
// piling up components.
void BankFreeItemScript::OnEnable() {
  if (!Amount) return;
  auto* fader = Amount->GetComponent<AlphaScript>();
  if (!fader) fader = Amount->AddComponent<AlphaScript>();
  fader->Animate(0, 1, kFadeSeconds);
}

// The flag, both buttons and the ribbon change together, so what Claim accepts matches the button
// on view.
void BankFreeItemScript::ShowClaimable(bool claimable) {
  claimable_ = claimable;
  if (ClaimButton) ClaimButton->SetActive(claimable);
  if (ClaimedButton) ClaimedButton->SetActive(!claimable);
  if (RibbonText)
    RibbonText->text = TrekvaleManager::GetTranslatedTerm(claimable ? kFreeTerm : kCollectedTerm);
}

void BankFreeItemScript::SetFreeItem(const FreeShopItem& freeItem) {
  item = freeItem;
  // The previous look goes first, so a card that is filled repeatedly holds one look at most.
  if (look_) engine::Destroy(look_.get());
  look_ = nullptr;
  const auto& looks = item.IsCoins() ? CoinItems : TicketItems;
  // With 3 looks, indexes 0 to 2 can pass. An index of -1 or 3, or an empty reference, logs a
  // warning, and the card still gets its amount and countdown.
  const bool known = item.ProductIndex >= 0 &&
                     static_cast<size_t>(item.ProductIndex) < looks.size() &&
                     looks[static_cast<size_t>(item.ProductIndex)];
  if (!known) {
    engine::Debug::LogWarning(kNoLookLog + std::to_string(item.ProductIndex));
  } else if (ItemContainer) {
    engine::GameObject* shape = looks[static_cast<size_t>(item.ProductIndex)].get();
    engine::GameObject* copy =
        engine::GameObject::Create(shape->name() + "(Clone)", ItemContainer->transform());
    copy->transform()->set_localPosition({0, 0, 0});
    copy->transform()->set_localScale({1, 1, 1});
    if (auto* sprite = shape->GetComponent<engine::SpriteRenderer>())
      copy->AddComponent<engine::SpriteRenderer>()->sprite = sprite->sprite;
    look_ = copy;
  }
  if (ItemAmount) ItemAmount->text = TrekvaleManager::GetPrettyNumber(item.Amount);
  if (Countdown)
    Countdown->CountdownTo = DateTime::Now().AddSeconds(static_cast<double>(item.SecondsLeft));
  ShowClaimable(item.Enabled);
  gameObject()->SetActive(true);
}

void BankFreeItemScript::Claim() {
  // A collected card has nothing to claim until its host gives it fresh data.
  if (!claimable_) return;
  CurrencyReceivedItem* flyIn = nullptr;
  if (Host) flyIn = (item.IsCoins() ? Host->CoinsReceived : Host->TicketsReceived).get();
  if (flyIn) {
    const engine::Vector3 from =
        ClaimButton ? ClaimButton->transform()->position() : transform()->position();
    // Init takes an int, so the 64-bit amount is capped at 1 << 30: 5,000,000,000 becomes
    // 1,073,741,824. The cap touches the effect only, not the totals.
    flyIn->Init(from, static_cast<int>(std::min<int64_t>(item.Amount, 1 << 30)));
  }
  if (Countdown)
    Countdown->CountdownTo = DateTime::Now().AddSeconds(static_cast<double>(item.FreeShopInterval));
  // Comes before the request, so a second tap while the reply is pending stops at the claimable_
  // test.
  ShowClaimable(false);
  // The reply may arrive after the card is gone, so the callback tests this Ref before using it.
  engine::Ref<BankFreeItemScript> self(this);
  WwwManager::DoPostJsonRetried(WwwManager::API_URL() + kClaimScript, FormFields{}, Usable,
                                [self](const std::optional<Json>& reply, bool usable) {
                                  if (usable && reply) {
                                    if (self) self->Claimed(*reply);
                                    return;
                                  }
                                  // Told, and the totals shown are the server's.
                                  if (reply)
                                    WwwManager::ReportUnusableReply(
                                        kClaimScript, "no success flag, code or data object");
                                  CurrencyManager::Refresh(false);
                                });
}

void BankFreeItemScript::Claimed(const Json& json) {
  const Json* ok = JsonReader::Find(json, "success");
  // Comparing the optional with true turns away both a no and an unreadable flag, so a refusal
  // leaves the totals as they were.
  if (!ok || JsonReader::ToBool(*ok) != true) return;
  const Json* code = JsonReader::Find(json, "code");
  const std::optional<int64_t> number = code ? JsonReader::ToLong(*code) : std::nullopt;
  if (!number) return;
  if (*number != 0) {
    if (ClaimButton) ClaimButton->SetActive(false);
    if (ClaimedButton) ClaimedButton->SetActive(true);
    if (RibbonText) RibbonText->text = TrekvaleManager::GetTranslatedTerm(kFreeTerm);
    return;
  }
  const Json* data = JsonReader::Object(json, "data");
  if (!data) return;
  // The reply carries whole totals, so they replace the old ones; adding item.Amount as well would
  // count the claim twice.
  CurrencyManager::Data().coins = JsonReader::Long(*data, "coins");
  CurrencyManager::Data().tickets = JsonReader::Long(*data, "tickets");
  CurrencyManager::Refresh(false);
}

}  // namespace game
