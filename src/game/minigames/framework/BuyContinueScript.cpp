/*
 * Runs the tickets-only continue offer: Start fetches the price, and a tap goes through the base's
 * Buy to Purchase, which spends the tickets. Every path to a continue ends in the same grant step,
 * which leaves a result for the popup below and closes this one. A refused spend reopens the offer
 * for another try.
 */
#include "game/minigames/framework/BuyContinueScript.h"

#include "engine/Debug.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/minigames/framework/EndPopupSupport.h"
#include "game/minigames/framework/JobEndedPopup.h"

namespace game {

void BuyContinueScript::ShowBuyContinuePopup() { ShowEndPopupScene(kSceneName); }

void BuyContinueScript::Start() {
  loadItem(false);
  PlaceContinueTimeInItemDescription();
}

void BuyContinueScript::PlaceContinueTimeInItemDescription() {
  if (ItemDescription)
    ReplacePlaceholder(ItemDescription->text, kPlaceholder, JobEndedPopup::ContinueGameTime());
}

// The base keeps the address of this label reference until the price arrives, so it must be a
// member and not a temporary.
void BuyContinueScript::loadItem(bool /*isBackPack*/) { LoadPrice(ContinuePriceText); }

engine::Routine BuyContinueScript::Purchase() {
  co_await Yielders::Get(kBuyDelaySeconds);
  ShowLoading();
  PriceAsSpend();
  engine::Ref<BuyContinueScript> self(this);
  // The flag blocks further purchases, and the result is stored before the popup closes so that it
  // is there when the popup below comes back on top.
  auto grant = [self] {
    if (!self) return;
    self->granted_ = true;
    ParameterPassing::PutResult(kPurchasedContinue, "1");
    ClosePopupObject(self->gameObject());
  };
  // Buy refuses to start before a price has come, so zero here is a real price of nothing and not
  // the unloaded default.
  if (ticketsPrice == 0) {
    engine::Debug::Log(kFreeContinueLog);
    grant();
    co_return;
  }
  // The price is negative by now: an offer of 3 tickets adds -3.
  CurrencyManager::AddTickets(ticketsPrice, true, [self, grant](bool spent) {
    if (!self) return;
    if (spent) {
      grant();
      return;
    }
    self->PurchaseRefused();
  });
}

void BuyContinueButtonScript::Awake() {
  Handle(messages::kClicked, &BuyContinueButtonScript::Clicked);
}
void BuyContinueButtonScript::Clicked() {
  if (BuyContinue) BuyContinue->Buy();
}

}  // namespace game
