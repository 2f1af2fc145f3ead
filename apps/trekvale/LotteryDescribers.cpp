/*
 * Tells the state of a scratch ticket in one header line and labels its squares and close button,
 * along with the early-access popup's go button. Both functions read the live objects and return
 * nothing when theirs is not there.
 */
#include "LotteryDescribers.h"

#include <optional>
#include <string>
#include <vector>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/city/EarlyAccessPopup.h"
#include "game/items/LotteryTicketPopup.h"

namespace trekvale {
namespace {

// For an item WinParameter is the item's number, otherwise an amount: 50 with the type "coins"
// reads "50 coins".
std::string Prize(const game::TrissGameController& ticket) {
  if (ticket.WinType == "item") return "item " + std::to_string(ticket.WinParameter);
  return std::to_string(ticket.WinParameter) + " " + ticket.WinType;
}

std::vector<std::string> LotteryLines() {
  std::vector<std::string> lines;
  const auto* ticket = Shown<game::TrissGameController>();
  if (!ticket) return lines;
  // The order matters: a failed or revealed ticket is told as such even if ScratchEnabled is still
  // set.
  if (ticket->loadFailed)
    lines.push_back("Scratch ticket: it could not be loaded; the close button leaves it.");
  else if (ticket->done)
    lines.push_back("Scratch ticket: revealed, the prize is " + Prize(*ticket) + ".");
  else if (ticket->ScratchEnabled)
    lines.push_back(
        "Scratch ticket: drag across the squares to scratch them, or tap close to reveal all.");
  else
    lines.push_back("Scratch ticket: loading...");
  return lines;
}

std::optional<std::string> SquareOrClose(const engine::GameObject& go) {
  if (auto* square = go.GetComponent<game::TrissSquare>()) {
    std::string s = "square";
    if (square->AmountShown())
      s += ": " + square->Amount->text;
    else if (square->Finnished)
      s += ": a picture";
    else if (auto* tiles =
                 square->ScratchItemsContainer
                     ? square->ScratchItemsContainer->GetComponent<game::TrissScratchItemsHolder>()
                     : nullptr)
      s += ": " + std::to_string(tiles->currentScratchItems) + " tiles left";
    // The mark waits until the win object is up, so the text does not give the prize away early.
    if (square->IsWinningSqure && square->WinObject && Up(square->WinObject->gameObject()))
      s += " (prize)";
    return s;
  }
  if (auto* close = go.GetComponent<game::TrissCloseButton>()) {
    const auto& ticket = close->TrissController;
    return ticket && !ticket->done && !ticket->loadFailed ? "close: reveal all" : "close";
  }
  // The name alone could belong to another popup, so the early-access popup must exist too.
  if (go.name() == "GoButton" && go.transform()->parent() &&
      engine::FindObjectOfType<game::EarlyAccessPopup>())
    return "go to the travel pad";
  return std::nullopt;
}

}  // namespace

void AddLotteryDescribers(TextView& view) {
  view.AddDescriber(SquareOrClose);
  view.AddHeader(LotteryLines);
}

}  // namespace trekvale
