#include "SightDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/activities/PostSouvenirPopupScript.h"
#include "game/activities/SouvenirPopupScript.h"
#include "game/city/SightPinPointScript.h"

namespace trekvale {
namespace {

std::optional<std::string> Control(const engine::GameObject& go) {
  if (go.GetComponent<game::SouvenirButtonScript>()) return std::string("starts the souvenir quiz");
  if (auto* card = Shown<game::SouvenirPopupScript>()) {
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
  if (auto* result = Shown<game::PostSouvenirPopupScript>();
      result && go.name() == "Backdrop" && go.transform()->parent() == result->transform())
    return std::string(result->waitingForTap ? "continues" : "speeds up the result");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> SightScreenLines() {
  std::vector<std::string> lines;
  if (auto* card = Shown<game::SouvenirPopupScript>()) {
    if (card->JobId <= 0) {
      lines.push_back("Sight: loading");
    } else {
      std::string line = "Sight: " + (card->SouvenirTitle ? card->SouvenirTitle->text : "") + " (" +
                         card->SouvenirViewType + "), " + std::to_string(card->ticketsPrice) +
                         " tickets, energy " +
                         game::SouvenirPopupScript::EnergyText(card->EnergyCostWithFactor);
      if (!card->description.empty()) line += "; " + card->description;
      lines.push_back(line);
    }
  }
  if (auto* result = Shown<game::PostSouvenirPopupScript>()) {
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
