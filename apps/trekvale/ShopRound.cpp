/*
 * Plays one shop visit as a coroutine: it refills the energy through one popup, then buys a
 * booster pack through another, and checks each against a total read before that popup opened. The
 * booster half is reached only when the refill half did not fail, since a failure calls Fail() and
 * then leaves the routine with co_return. Along the way Steps() leaves its results in refill_,
 * pack_ and unaffordable_, and Summary() makes one line of them even when the round stopped
 * midway.
 */
#include "ShopRound.h"

#include <sstream>

#include "Shown.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/BuyEnergyPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/OpenPopupButton.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {
namespace {

// The refill popup's refill button, and the booster popup's pack.
constexpr const char* kRefillButton = "BuyButton";
constexpr const char* kPackButton = "BuyX5Button";

// Walks the components in the order the engine lists them and gives the first object with that
// name, so a second one of the same name is not reached. A null root gives null, which a tap's
// target may be while its popup is away.
engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
    if (t->gameObject()->name() == name) return t->gameObject();
  return nullptr;
}

// Current over maximum, such as "7/20".
std::string Energy() {
  return std::to_string(game::CurrencyManager::Energy()) + "/" +
         std::to_string(game::CurrencyManager::MaxEnergy());
}

}  // namespace

std::string ShopRound::Totals() const {
  return "energy " + Energy() + ", coins " + std::to_string(game::CurrencyManager::Coins()) +
         ", tickets " + std::to_string(game::CurrencyManager::Tickets()) + ", " + kBoosterType +
         " boosters " + std::to_string(game::CurrencyManager::GetBoosters(kBoosterType));
}

// An empty refill_ or pack_ means that part did not come through. With a refill from 3 to 20 and a
// pack he cannot pay for, it reads "energy 3 -> 20/20; boosters not bought (the pack costs 100
// coins, he has 40)".
std::string ShopRound::Summary() const {
  std::string s = "energy " + (refill_.empty() ? std::string("not refilled") : refill_);
  s += "; boosters " + (pack_.empty() ? std::string("not bought") : pack_);
  if (!unaffordable_.empty()) s += " (" + unaffordable_ + ")";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine ShopRound::Steps() {
  Step("opening the refill popup");
  co_await WaitCalm(PopupOrLoading, 0);
  // Read before the popup is opened, as the rise in energy is measured from here.
  energyBefore_ = game::CurrencyManager::Energy();
  coinsBefore_ = game::CurrencyManager::Coins();
  ticketsBefore_ = game::CurrencyManager::Tickets();
  // As a job that lacks energy opens it; the HUD's energy counter opens
  // the overview unless energy refills by time.
  game::PopupsManager::Instance()->ShowPopup(game::OpenPopupButton::kBuyEnergyPopup, true, true,
                                             false, true, true);
  Say("opened the refill popup; " + Totals());

  Step("refilling the energy");
  auto refillUp = [] {
    game::BuyEnergyPopup* popup = game::BuyEnergyPopup::Instance();
    return popup && Up(popup->Content.get());
  };
  // WithTimeout gives true when the time ran out, so the branch is the failure.
  if (co_await engine::WithTimeout(engine::WaitUntil(refillUp), kOpenSeconds)) {
    Fail("the refill popup did not open");
    co_return;
  }
  // Free, or paid when he can pay; else a video, while he has one.
  auto video = [] {
    game::BuyEnergyPopup* popup = game::BuyEnergyPopup::Instance();
    // Compares the price with the purse it is asked in: 40 coins against a price of 50 means the
    // video, while exactly 50 is enough to pay.
    const int64_t held = popup->buyType == game::BuyEnergyPopup::kCoins
                             ? game::CurrencyManager::Coins()
                             : game::CurrencyManager::Tickets();
    return !game::BuyEnergyPopup::RefillIsFree() && held < popup->buyPrice;
  };
  // Asked again at each check, so the button follows the offer if the price or his coins change
  // while the popup is up. It is a named local because TapWhenSeen deletes its overload for
  // temporaries.
  auto refill = [&video]() -> engine::GameObject* {
    game::BuyEnergyPopup* popup = game::BuyEnergyPopup::Instance();
    if (!popup || !Up(popup->Content.get())) return nullptr;
    return video() ? popup->FreeButton.get() : Child(popup->Content.get(), kRefillButton);
  };
  co_await TapWhenSeen("the refill", refill);
  game::BuyEnergyPopup* popup = game::BuyEnergyPopup::Instance();
  const bool free = game::BuyEnergyPopup::RefillIsFree();
  const std::string price =
      std::to_string(popup->buyPrice) +
      (popup->buyType == game::BuyEnergyPopup::kCoins ? " coins" : " tickets");
  video_ = video();
  Say(std::string("tapped ") +
      (video_ ? "the video"
       : free ? "the free refill"
              : "the refill for " + price) +
      "; the popup offers x" + std::to_string(game::CurrencyManager::MaxEnergy()) +
      (free ? " free" : " for " + price));

  Step("counting the energy");
  // The choice made at the tap decides how to wait here: for a video the energy itself is watched,
  // as the popup staying open tells nothing about the reward.
  if (video_) {
    // A refill closes its popup itself; a video leaves it open.
    auto refilled = [this] { return game::CurrencyManager::Energy() > energyBefore_; };
    co_await engine::WaitUntil(refilled);
    if (game::PopupsManager* popups = game::PopupsManager::Existing(); popups && !NoPopup())
      popups->ClosePopup();
  }
  // Needs a full game second without a popup or loading totals; either one starts the second anew.
  // The count below would otherwise be read while the totals are still coming in.
  co_await WaitCalm(PopupOrLoading, 1);
  // Energy that was full beforehand has no room to show a rise, so it passes: 20 of 20 staying at
  // 20 is accepted, 7 of 20 staying at 7 fails the round.
  if (game::CurrencyManager::Energy() <= energyBefore_ &&
      energyBefore_ < game::CurrencyManager::MaxEnergy()) {
    Fail("the energy stayed at " + Energy());
    co_return;
  }
  refill_ = std::to_string(energyBefore_) + " -> " + Energy() + (video_ ? " by a video" : "");
  Say("energy " + refill_ + "; " + Totals());

  Step("opening the booster popup");
  co_await WaitCalm(PopupOrLoading, 0);
  // Taken only after the refill has settled, so that the boosters counted later are those of this
  // purchase.
  boostersBefore_ = game::CurrencyManager::GetBoosters(kBoosterType);
  coinsBefore_ = game::CurrencyManager::Coins();
  ticketsBefore_ = game::CurrencyManager::Tickets();
  game::BuyBoostersPopup::Show(kBoosterType);
  Say(std::string("opened the booster popup for ") + kBoosterType);

  Step("buying the booster pack");
  // Looks the popup up afresh at each call and gives it only while its content is up, so that the
  // waits and the tap below share one test for an offer that still stands.
  auto offer = []() -> game::BuyBoostersPopup* {
    auto* popup = engine::FindObjectOfType<game::BuyBoostersPopup>();
    return popup && Up(popup->Content.get()) ? popup : nullptr;
  };
  auto offered = [&offer] { return offer() != nullptr; };
  // A popup without its price destroys itself.
  if (co_await engine::WithTimeout(engine::WaitUntil(offered), kOpenSeconds)) {
    Fail("the booster popup closed without an offer");
    co_return;
  }
  game::BuyBoostersPopup* boosters = offer();
  // priceType names the currency of the pack, and the same one is used for the purse.
  const int64_t held = boosters->priceType == game::BuyBoostersPopup::kPriceCoins
                           ? game::CurrencyManager::Coins()
                           : game::CurrencyManager::Tickets();
  // A player who cannot pay (a new one on a late game day, by night) is
  // told so; that is no fault of the round.
  if (held < boosters->priceX5) {
    // Kept apart from why_, since the round still ends well with it; only a popup that will not
    // close turns this path into a failure.
    unaffordable_ = "the pack costs " + std::to_string(boosters->priceX5) + " " +
                    boosters->priceType + ", he has " + std::to_string(held);
    Say("not bought: " + unaffordable_);
    Step("closing the booster popup");
    // The popup stack takes no close just after an opening: closed as a
    // player would, once it has been up a while.
    if (co_await engine::WithTimeout(CloseAllPopups(), kOpenSeconds))
      Fail("the booster popup did not close");
    co_return;
  }
  auto pack = [&offer]() -> engine::GameObject* {
    game::BuyBoostersPopup* popup = offer();
    return popup ? Child(popup->Content.get(), kPackButton) : nullptr;
  };
  co_await TapWhenSeen("the pack of five", pack);
  boosters = offer();
  // Written down before the purchase is confirmed, so the count below has to clear it again if the
  // boosters did not arrive.
  pack_ = std::to_string(kPack) + " for " + std::to_string(boosters->priceX5) + " " +
          boosters->priceType;
  Say("the popup offers one for " + std::to_string(boosters->priceX1) + " and five for " +
      std::to_string(boosters->priceX5) + " " + boosters->priceType + "; tapped five");

  Step("counting the boosters");
  co_await WaitCalm(PopupOrLoading, 1);
  const int64_t now = game::CurrencyManager::GetBoosters(kBoosterType);
  // Demands the exact number: from 2 boosters the count must be 7, and 6 or 8 fail as much as 2
  // does.
  if (now != boostersBefore_ + kPack) {
    // Without this Summary() would tell of a pack as bought in a round that failed to get it.
    pack_.clear();
    Fail("the boosters went from " + std::to_string(boostersBefore_) + " to " +
         std::to_string(now));
    co_return;
  }
  pack_ += ", " + std::to_string(boostersBefore_) + " -> " + std::to_string(now);
  Say("bought " + std::to_string(kPack) + " " + kBoosterType + " boosters; " + Totals());
}

}  // namespace trekvale
