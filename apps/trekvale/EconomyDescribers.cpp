#include "EconomyDescribers.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/BoosterTypes.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/BuyEnergyPopup.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyPopupItemButton.h"
#include "game/economy/EnergyWeatherSymbols.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUD.h"
#include "game/ui/FastCurrencyReceived.h"

namespace trekvale {
namespace {

using engine::GameObject;

// The refill popup's refill button, the booster popup's two offers.
constexpr const char* kRefillButton = "BuyButton";
constexpr const char* kOneButton = "BuyX1Button";
constexpr const char* kPackButton = "BuyX5Button";

bool IsOrIsAbove(const GameObject* above, const GameObject* go) {
  for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == above) return true;
  return false;
}

bool Shown(const engine::Ref<engine::TextLabel>& label) {
  return label && label->gameObject()->activeInHierarchy() && !label->text.empty();
}

// A fly-in's target as the player knows it: the HUD button it lands on.
std::string TargetName(GameObject* target) {
  if (!target) return "the middle";
  for (engine::Transform* t = target->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<game::ButtonTemplate>()) return t->gameObject()->name();
  return target->name();
}

// "Reward: +250 coins fly to Coins", one line a fly-in while its label is up.
std::vector<std::string> FlyInLines() {
  std::vector<std::string> lines;
  for (game::FastCurrencyReceived* fly : engine::FindObjectsOfType<game::FastCurrencyReceived>()) {
    if (!fly->Amount || !fly->Amount->activeInHierarchy()) continue;
    const std::pair<const engine::Ref<engine::TextLabel>*, const char*> kinds[] = {
        {&fly->AmountCoins, "coins"},
        {&fly->AmountTickets, "tickets"},
        {&fly->AmountEnergy, "energy"},
        {&fly->AmountEnergyDecrease, "energy"}};
    for (const auto& [label, kind] : kinds) {
      if (!Shown(*label)) continue;
      const bool lost = label == &fly->AmountEnergyDecrease;
      lines.push_back("Reward: " + (*label)->text + " " + kind +
                      (lost ? " spent" : " fly to " + TargetName(fly->Target.get())));
      break;
    }
  }
  return lines;
}

// A HUD counter that does not show its total yet is counting to it (or
// about to): the screen shows where it goes, not each number on the way.
std::optional<std::string> HudCounter(const engine::TextLabel& label) {
  game::CityHUD* hud = game::CityHUD::Instance();
  if (!hud) return std::nullopt;
  auto is = [&label](const engine::Ref<game::ButtonTemplate>& button) {
    return button && button->ButtonText.get() == &label;
  };
  std::string total;
  if (is(hud->Coins)) {
    total = std::to_string(game::CurrencyManager::Coins());
  } else if (is(hud->Tickets)) {
    total = std::to_string(game::CurrencyManager::Tickets());
  } else if (is(hud->Energy)) {
    // With or without its maximum.
    const std::string energy = std::to_string(game::CurrencyManager::Energy());
    total = energy + "/" + std::to_string(game::CurrencyManager::MaxEnergy());
    if (label.text == energy) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (label.text == total) return std::nullopt;
  return "counting to " + total;
}

// "Reward: item 17 "Sunglasses" waits for a tap", one line an overlay:
// what it shows and what it waits for.
std::vector<std::string> OverlayLines() {
  std::vector<std::string> lines;
  for (game::ReceivedItemScript* overlay : engine::FindObjectsOfType<game::ReceivedItemScript>()) {
    using Type = game::ReceivedItemType;
    std::string line = "Reward: ";
    switch (overlay->itemType) {
      case Type::COINS:
      case Type::TICKETS:
        lines.push_back(line + "a shower of " + std::to_string(overlay->id) +
                        (overlay->itemType == Type::COINS ? " coins" : " tickets"));
        continue;
      case Type::ITEM:
        line += "item " + std::to_string(overlay->id);
        break;
      case Type::LOCATION:
        line += "location " + std::to_string(overlay->id);
        break;
    }
    const bool location = overlay->itemType == Type::LOCATION;
    const engine::Ref<engine::GameObject>& shown =
        location ? overlay->LocationContainer : overlay->ItemContainer;
    const std::string name = location ? overlay->customParameter : overlay->Name;
    if (!name.empty()) line += " \"" + name + "\"";
    if (overlay->clicked && !overlay->autoClose)
      line += " goes";
    else if (!shown || !shown->activeInHierarchy())
      line += " is loading";
    else if (overlay->autoClose)
      line += " closes by itself";
    else
      line += " waits for a tap";
    lines.push_back(line);
  }
  return lines;
}

// The refill popup's offer on its buttons: what the refill costs, what a
// video gives and how many are left today.
std::optional<std::string> RefillOffer(const engine::GameObject& go) {
  game::BuyEnergyPopup* popup = game::BuyEnergyPopup::Instance();
  if (!popup || !popup->Content || !IsOrIsAbove(popup->Content.get(), &go)) return std::nullopt;
  const int64_t max = game::CurrencyManager::MaxEnergy();
  if (popup->FreeButton.get() == &go) {
    const int left = game::FirebaseManager::EnergyVideosLeft();
    return "a video: +" + std::to_string(max / 2) + " energy, " +
           std::to_string(left > 0 ? left : 0) + " left today";
  }
  if (go.name() != kRefillButton) return std::nullopt;
  if (game::BuyEnergyPopup::RefillIsFree()) return "refill to " + std::to_string(max) + ", free";
  std::string currency = popup->buyType == game::BuyEnergyPopup::kCoins ? "coins" : "tickets";
  return "refill to " + std::to_string(max) + " for " + std::to_string(popup->buyPrice) + " " +
         currency;
}

// An item button of the energy overview, and a weather symbol: the item it
// offers, or that he owns it.
std::optional<std::string> EnergyItemOffer(const engine::GameObject& go) {
  // A button the overview had no item for stays silent.
  if (auto* button = go.GetComponent<game::EnergyPopupItemButton>(); button && button->ItemId > 0)
    return "item " + std::to_string(button->ItemId) + (button->Owned ? ", owned" : ", to buy");
  if (auto* symbol = go.GetComponent<game::EnergyWeatherSymbol>())
    return "weather costs energy: item " + std::to_string(symbol->ItemId) + " to buy";
  return std::nullopt;
}

std::string Currency(const std::string& type) {
  return type == game::BuyBoostersPopup::kPriceTickets ? "tickets" : "coins";
}

// The booster popup's two offers, once its price is in.
std::optional<std::string> BoosterOffer(const engine::GameObject& go) {
  const bool one = go.name() == kOneButton, five = go.name() == kPackButton;
  if (!one && !five) return std::nullopt;
  for (engine::Transform* t = go.transform(); t; t = t->parent()) {
    auto* popup = t->gameObject()->GetComponent<game::BuyBoostersPopup>();
    if (!popup) continue;
    const int price = five ? popup->priceX5 : popup->priceX1;
    if (price < 1) return std::string(five ? "five: not sold" : "one: not sold");
    return std::string(five ? "five" : "one") + " for " + std::to_string(price) + " " +
           Currency(popup->priceType);
  }
  return std::nullopt;
}

// The job card's booster buttons: how many he has; a tap buys more.
std::optional<std::string> CardBooster(const engine::GameObject& go) {
  game::JobSpinnerSelectedJobOverlay* card = game::JobSpinnerSelectedJobOverlay::Instance();
  if (!card) return std::nullopt;
  const std::pair<const game::JobSpinnerSelectedJobOverlay::BoosterOffer*, const char*> offers[] = {
      {&card->Booster5050, game::BoosterTypes::Booster5050},
      {&card->BoosterFreeze, game::BoosterTypes::BoosterFreeze},
      {&card->BoosterBullseye, game::BoosterTypes::BoosterBullseye}};
  for (const auto& [offer, type] : offers)
    if (offer->Button.get() == &go)
      return std::string(type) +
             " boosters: " + std::to_string(game::CurrencyManager::GetBoosters(type)) +
             ", buys more";
  return std::nullopt;
}

// The buy-item popup's button: the item and its price, in tickets when it
// has one.
std::optional<std::string> ItemOffer(const engine::GameObject& go) {
  for (engine::Transform* t = go.transform(); t; t = t->parent()) {
    auto* popup = t->gameObject()->GetComponent<game::BuyItemPopup>();
    if (!popup) continue;
    if (popup->BuyButton.get() != &go) return std::nullopt;
    std::string line = "buy item " + std::to_string(popup->ItemId);
    if (popup->ticketsPrice >= 1)
      line += " for " + std::to_string(popup->ticketsPrice) + " tickets";
    else if (popup->coinsPrice >= 1)
      line += " for " + std::to_string(popup->coinsPrice) + " coins";
    return line;
  }
  return std::nullopt;
}

}  // namespace

void AddEconomyDescribers(TextView& view) {
  view.AddDescriber(BoosterOffer);
  view.AddDescriber(CardBooster);
  view.AddDescriber(ItemOffer);
  view.AddDescriber(RefillOffer);
  view.AddDescriber(EnergyItemOffer);
  view.AddHeader(FlyInLines);
  view.AddHeader(OverlayLines);
  view.AddRelabeler(HudCounter);
}

}  // namespace trekvale
