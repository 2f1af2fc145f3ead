/*
 * Puts the sight screens into words for the text view: Control() tells what a tap on a given
 * object does, and SightScreenLines() gives the lines that head the view. Neither keeps anything
 * between calls; both look up the shown card and result anew, so the words follow what is on
 * screen at that moment. AddSightDescribers() hands both to the view.
 */
#include "SightDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/activities/PostSouvenirPopupScript.h"
#include "game/activities/SouvenirPopupScript.h"
#include "game/city/SightPinPointScript.h"
#include "game/common/CurrencyState.h"
#include "game/economy/EnergyUpgradeController.h"
#include "game/items/BackpackUpgradeController.h"

namespace trekvale {
namespace {

// The first test that fits decides the words. An object that belongs to none of the sight screens
// gives nullopt.
std::optional<std::string> Control(const engine::GameObject& go) {
  if (go.GetComponent<game::SouvenirButtonScript>()) return std::string("starts the souvenir quiz");
  // The same button has two uses: with one energy item or more it drinks one, with none it buys
  // one.
  if (go.GetComponent<game::EnergyUpgradeButton>())
    return std::string(game::CurrencyState::Current().energyItems >= 1 ? "drinks an energy item"
                                                                       : "buys an energy item");
  if (auto* bag = go.GetComponent<game::BackpackUpgradeButton>())
    return std::string(bag->ButtonController && bag->ButtonController->HasNextBag
                           ? "buys a bigger backpack"
                           : "no bigger backpack");
  if (auto* card = Shown<game::SouvenirPopupScript>()) {
    // The booster buttons are told apart by identity, as the very objects the shown card points
    // to, and not by a component of their own. The pairs hold pointers into the card, so they are
    // good only while it is alive.
    const std::pair<const game::SouvenirPopupScript::BoosterView*, const char*> boosters[] = {
        {&card->Booster5050, "buys 50/50 boosters"},
        {&card->BoosterFreeze, "buys freeze boosters"},
        {&card->BoosterBullseye, "buys bullseye boosters"}};
    for (const auto& [view, what] : boosters)
      if (view->Button.get() == &go) return std::string(what);
  }
  if (auto* collect = go.GetComponent<game::PostSouvenirCollectButtonScript>())
    return std::string(collect->active ? "collects the coins" : "collect (not yet)");
  if (go.GetComponent<game::PostSouvenirFastForward>())
    return std::string("fast-forwards the result");
  // The name alone would fit a backdrop of another popup, so it must also be a direct child of the
  // shown result.
  if (auto* result = Shown<game::PostSouvenirPopupScript>();
      result && go.name() == "Backdrop" && go.transform()->parent() == result->transform())
    return std::string(result->waitingForTap ? "continues" : "speeds up the result");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> SightScreenLines() {
  std::vector<std::string> lines;
  if (auto* card = Shown<game::SouvenirPopupScript>()) {
    // The card can be up before its sight is in; until JobId is positive its title, price and
    // energy are not read.
    if (card->JobId <= 0) {
      lines.push_back("Sight: loading");
    } else {
      std::string line = "Sight: " + (card->SouvenirTitle ? card->SouvenirTitle->text : "") + " (" +
                         card->SouvenirViewType + "), " + std::to_string(card->ticketsPrice) +
                         " tickets, energy " +
                         game::SouvenirPopupScript::EnergyText(card->EnergyCostWithFactor);
      if (!card->description.empty()) line += "; " + card->description;
      lines.push_back(line);
      // The lines for the energy item and the backpack come only while their controls are switched
      // on in the card.
      if (card->EnergyUpgradeButton && card->EnergyUpgradeButton->gameObject()->activeSelf()) {
        const int owned = game::CurrencyState::Current().energyItems;
        lines.push_back("Sight energy item: " + (owned >= 1 ? std::to_string(owned) + " owned"
                                                            : std::string("none owned (+)")));
      }
      if (card->BuyBackpackButton && card->BuyBackpackButton->activeSelf())
        if (auto* bag = card->BuyBackpackButton->GetComponent<game::BackpackUpgradeController>())
          lines.push_back(
              "Sight backpack: " + (bag->CurrentItemsText ? bag->CurrentItemsText->text : "") +
              (bag->HasNextBag ? ", a bigger one on offer" : ", the largest"));
    }
  }
  if (auto* result = Shown<game::PostSouvenirPopupScript>()) {
    // coinsGained and souvenirCompleted are told only once the result waits for a tap; until then
    // it counts as revealing.
    if (!result->waitingForTap)
      lines.push_back("Sight result: revealing");
    else
      lines.push_back("Sight result: " + std::to_string(result->coinsGained) + " coins, " +
                      (result->souvenirCompleted ? "completed" : "not completed"));
  }
  if (game::SightPinPointScript::PendingCinematic())
    lines.push_back("Sight cinematic: opening the next sight");
  return lines;
}

void AddSightDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(SightScreenLines);
}

}  // namespace trekvale
