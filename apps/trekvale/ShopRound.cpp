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

engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
    if (t->gameObject()->name() == name) return t->gameObject();
  return nullptr;
}

std::string Energy() {
  return std::to_string(game::CurrencyManager::Energy()) + "/" +
         std::to_string(game::CurrencyManager::MaxEnergy());
}

}  // namespace

void ShopRound::Next(Step step) {
  PollingRound::Next(step);
  tapped_ = false;
}

std::string ShopRound::Totals() const {
  return "energy " + Energy() + ", coins " + std::to_string(game::CurrencyManager::Coins()) +
         ", tickets " + std::to_string(game::CurrencyManager::Tickets()) + ", " + kBoosterType +
         " boosters " + std::to_string(game::CurrencyManager::GetBoosters(kBoosterType));
}

std::string ShopRound::StepName() const {
  switch (step_) {
    case Step::OpenRefill:
      return "opening the refill popup";
    case Step::Refill:
      return "refilling the energy";
    case Step::Refilled:
      return "counting the energy";
    case Step::OpenBoosters:
      return "opening the booster popup";
    case Step::BuyPack:
      return "buying the booster pack";
    case Step::Bought:
      return "counting the boosters";
    case Step::CloseUnpaid:
      return "closing the booster popup";
    case Step::Done:
      return "the end";
    case Step::Failed:
      return "a failure";
  }
  return "?";
}

std::string ShopRound::Summary() const {
  std::string s = "energy " + (refill_.empty() ? std::string("not refilled") : refill_);
  s += "; boosters " + (pack_.empty() ? std::string("not bought") : pack_);
  if (!unaffordable_.empty()) s += " (" + unaffordable_ + ")";
  if (step_ == Step::Failed) s += " (" + why_ + ")";
  return s;
}

bool ShopRound::Update() {
  switch (step_) {
    case Step::OpenRefill: {
      if (Busy()) return false;
      energyBefore_ = game::CurrencyManager::Energy();
      coinsBefore_ = game::CurrencyManager::Coins();
      ticketsBefore_ = game::CurrencyManager::Tickets();
      // As a job that lacks energy opens it; the HUD's energy counter opens
      // the overview unless energy refills by time.
      game::PopupsManager::Instance()->ShowPopup(game::OpenPopupButton::kBuyEnergyPopup, true, true,
                                                 false, true, true);
      Say("opened the refill popup; " + Totals());
      Next(Step::Refill);
      return false;
    }
    case Step::Refill: {
      game::BuyEnergyPopup* popup = game::BuyEnergyPopup::Instance();
      if (!popup && GaveUp(kOpenSeconds, "the refill popup did not open")) return true;
      if (!popup || !Up(popup->Content.get())) return false;
      if (tapped_) return false;
      // Free, or paid when he can pay; else a video, while he has one.
      const bool free = game::BuyEnergyPopup::RefillIsFree();
      const bool coins = popup->buyType == game::BuyEnergyPopup::kCoins;
      const std::string price = std::to_string(popup->buyPrice) + (coins ? " coins" : " tickets");
      const int64_t held =
          coins ? game::CurrencyManager::Coins() : game::CurrencyManager::Tickets();
      video_ = !free && held < popup->buyPrice;
      engine::GameObject* button =
          video_ ? popup->FreeButton.get() : Child(popup->Content.get(), kRefillButton);
      if (!TapWhenSeen(button)) return false;
      tapped_ = true;
      Say(std::string("tapped ") +
          (video_ ? "the video"
           : free ? "the free refill"
                  : "the refill for " + price) +
          "; the popup offers x" + std::to_string(game::CurrencyManager::MaxEnergy()) +
          (free ? " free" : " for " + price));
      Next(Step::Refilled);
      return false;
    }
    case Step::Refilled: {
      // A refill closes its popup itself; a video leaves it open.
      if (video_ && game::CurrencyManager::Energy() > energyBefore_ && !NoPopup() && !tapped_) {
        if (game::PopupsManager* popups = game::PopupsManager::Existing()) popups->ClosePopup();
        tapped_ = true;
      }
      if (Busy()) return false;
      if (engine::Time::time() - stepAt_ < 1) return false;
      if (game::CurrencyManager::Energy() <= energyBefore_ &&
          energyBefore_ < game::CurrencyManager::MaxEnergy()) {
        Fail("the energy stayed at " + Energy());
        return true;
      }
      refill_ = std::to_string(energyBefore_) + " -> " + Energy() + (video_ ? " by a video" : "");
      Say("energy " + refill_ + "; " + Totals());
      Next(Step::OpenBoosters);
      return false;
    }
    case Step::OpenBoosters: {
      if (Busy()) return false;
      boostersBefore_ = game::CurrencyManager::GetBoosters(kBoosterType);
      coinsBefore_ = game::CurrencyManager::Coins();
      ticketsBefore_ = game::CurrencyManager::Tickets();
      game::BuyBoostersPopup::Show(kBoosterType);
      Say(std::string("opened the booster popup for ") + kBoosterType);
      Next(Step::BuyPack);
      return false;
    }
    case Step::BuyPack: {
      game::BuyBoostersPopup* popup = engine::FindObjectOfType<game::BuyBoostersPopup>();
      // A popup without its price destroys itself.
      if (!popup && GaveUp(kOpenSeconds, "the booster popup closed without an offer")) return true;
      if (!popup || !Up(popup->Content.get()) || tapped_) return false;
      const int64_t held = popup->priceType == game::BuyBoostersPopup::kPriceCoins
                               ? game::CurrencyManager::Coins()
                               : game::CurrencyManager::Tickets();
      // A player who cannot pay (a new one on a late game day, by night)
      // is told so; that is no fault of the round.
      if (held < popup->priceX5) {
        unaffordable_ = "the pack costs " + std::to_string(popup->priceX5) + " " +
                        popup->priceType + ", he has " + std::to_string(held);
        Say("not bought: " + unaffordable_);
        Next(Step::CloseUnpaid);
        return false;
      }
      if (!TapWhenSeen(Child(popup->Content.get(), kPackButton))) return false;
      tapped_ = true;
      pack_ =
          std::to_string(kPack) + " for " + std::to_string(popup->priceX5) + " " + popup->priceType;
      Say("the popup offers one for " + std::to_string(popup->priceX1) + " and five for " +
          std::to_string(popup->priceX5) + " " + popup->priceType + "; tapped five");
      Next(Step::Bought);
      return false;
    }
    case Step::Bought: {
      if (Busy()) return false;
      if (engine::Time::time() - stepAt_ < 1) return false;
      const int64_t now = game::CurrencyManager::GetBoosters(kBoosterType);
      if (now != boostersBefore_ + kPack) {
        pack_.clear();
        Fail("the boosters went from " + std::to_string(boostersBefore_) + " to " +
             std::to_string(now));
        return true;
      }
      pack_ += ", " + std::to_string(boostersBefore_) + " -> " + std::to_string(now);
      Say("bought " + std::to_string(kPack) + " " + kBoosterType + " boosters; " + Totals());
      Next(Step::Done);
      return true;
    }
    case Step::CloseUnpaid: {
      // The popup stack takes no close just after an opening: closed as a
      // player would, once it has been up a while.
      if (!CloseAllPopups()) return GaveUp(kOpenSeconds, "the booster popup did not close");
      Next(Step::Done);
      return true;
    }
    case Step::Done:
    case Step::Failed:
      return true;
  }
  return false;
}

}  // namespace trekvale
