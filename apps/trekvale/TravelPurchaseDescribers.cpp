/*
 * Puts the travel center, its ticket popup and its information popup into words for the text view.
 * TravelPurchaseLines builds the header lines, and Control tells what a tap on one of their
 * objects does. Both rest on the same tests, Open and OpenInfo, which take a popup as open while
 * its backdrop's collider is enabled, so lines and controls agree on which popup is in front. An
 * open ticket popup hides the controls of the layout behind it, though the layout's lines are
 * still told.
 */
#include "TravelPurchaseDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/travel/TravelCenterConfirmationPopupScript.h"
#include "game/travel/TravelCenterScript.h"
#include "game/ui/PopUpTabScript.h"

namespace trekvale {
namespace {

const char* Transport(game::TransportationTypes type) {
  switch (type) {
    case game::TransportationTypes::FLIGHT:
      return "flight";
    case game::TransportationTypes::TRAIN:
      return "train";
    case game::TransportationTypes::BOAT:
      return "boat";
    case game::TransportationTypes::BUS:
      return "bus";
  }
  // A value outside the four cases gives a printable word instead of a null pointer.
  return "?";
}

// A label that is not set reads as empty text, so the line builders need no null checks of their
// own.
std::string Text(const engine::Ref<engine::TextLabel>& label) {
  return label ? label->text : std::string();
}

// Up, or on its way: the backdrop takes taps while it is.
bool Open(const game::TravelCenterConfirmationPopupScript& p) {
  // The order matters: the background is known to be set before it is asked for its collider, and
  // the collider to exist before it is asked whether it is enabled.
  return Up(p.gameObject()) && p.Background && Up(p.Background.get()) &&
         p.Background->GetComponent<engine::Collider2D>() &&
         p.Background->GetComponent<engine::Collider2D>()->enabled();
}

// Gives the first popup found open, or null. TravelPurchaseLines tells its ticket, and Control
// uses it to know that the layout is covered.
game::TravelCenterConfirmationPopupScript* OpenTicket() {
  for (auto* p : engine::FindObjectsOfType<game::TravelCenterConfirmationPopupScript>())
    if (Open(*p)) return p;
  return nullptr;
}

// Differs from Open in not asking whether the background object itself is up; the popup's object
// and the collider decide.
bool OpenInfo(const game::TravelCenterInformationPopupScript& p) {
  return Up(p.gameObject()) && p.Background && p.Background->GetComponent<engine::Collider2D>() &&
         p.Background->GetComponent<engine::Collider2D>()->enabled();
}

// Needs p.TravelWay to be set, as it is dereferenced at once; the caller checks it. Costs and
// waits are taken from the popup's labels, so the line says what the player reads.
std::string TicketLine(const game::TravelCenterConfirmationPopupScript& p) {
  const game::TravelWay& w = *p.TravelWay;
  std::string line = std::string("Ticket: ") + Transport(w.TransportationType) + " to " +
                     Text(p.TicketDestinationName) + "; " + Text(p.TicketCost);
  // An intro ticket shows its cost text alone; others read like "80 coins, saving 20".
  if (!p.IsIntroTicket) line += " coins, saving " + Text(p.PopupTicketDiscount);
  line += "; energy " + Text(p.TicketEnergy) + "; wait " + Text(p.TicketDeparture);
  // A held card takes precedence over an offered one. The offer needs an item id above 0, the same
  // condition Control sets for the card's button.
  if (Up(p.HasCardObject))
    line += "; card held";
  else if (Up(p.BuyCardObject) && p.ItemButton && p.ItemButton->ItemId > 0)
    line += "; card offered";
  return line;
}

// The object's name leads the line, which tells apart two cards to the same city.
std::string CardLine(const game::TravelCenterPopUpTicket& card) {
  std::string line = card.gameObject()->name() + ": " + Text(card.DestinationText);
  if (card.DestinationImage && card.DestinationImage->sprite)
    line += ", picture " + card.DestinationImage->sprite->name;
  line += ", " + Text(card.CoinsText) + " coins, energy " + Text(card.EnergyText) + ", wait " +
          Text(card.DepartureText);
  if (card.purchased) line += " (bought)";
  return line;
}

std::string TabsLine(const game::TravelCenterScript& center) {
  std::string line = "Travel center tabs:";
  const char* sep = " ";
  for (const auto* tab : {&center.flightTab, &center.trainTab, &center.boatTab, &center.busTab}) {
    // A tab that is not set is skipped before the separator is written, so no stray comma is left
    // behind.
    if (!*tab) continue;
    auto* grid = (*tab)->GetComponent<game::TravelCenterTabScript>();
    auto* header = (*tab)->GetComponent<game::PopUpTabScript>();
    // The tab's travel type names it; without a tab script the object's name stands in.
    line += sep + (grid ? grid->travelType : (*tab)->name());
    sep = ", ";
    // An inactive header is tested first, so such a tab reads "(none)" even if its content is up.
    if (header && !header->active)
      line += " (none)";
    else if (grid && grid->content && Up(grid->content.get()))
      line += " (open)";
  }
  return line;
}

std::optional<std::string> Control(const engine::GameObject& go) {
  if (auto* b = go.GetComponent<game::BuyTicketYesButton>(); b && b->Popup && b->Popup->TravelWay) {
    // Answers at once for a popup that is not open, so its yes button is not described by a later
    // check.
    if (!Open(*b->Popup)) return std::nullopt;
    return b->Popup->IsIntroTicket
               ? std::string("takes the free ticket")
               : "buys the ticket for " + std::to_string(b->Popup->TravelWay->DiscountedPrice) +
                     " coins";
  }
  if (auto* b = go.GetComponent<game::BuyTicketCloseButton>(); b && b->Popup && Open(*b->Popup))
    return std::string("closes the ticket");
  // Without an item id above 0 there is no card to buy, and the button is passed over.
  if (auto* b = go.GetComponent<game::BuyTicketItemButton>();
      b && b->Popup && Open(*b->Popup) && b->ItemId > 0 && b->Popup->TravelWay)
    return std::string("buys the ") + Transport(b->Popup->TravelWay->TransportationType) +
           " discount card";
  if (auto* b = go.GetComponent<game::TravelCenterInformationPopupCloseButton>();
      b && b->Popup && OpenInfo(*b->Popup))
    return std::string("closes the information");
  // Behind an open ticket nothing of the layout takes taps.
  if (OpenTicket()) return std::nullopt;
  // The popup and information buttons are handled above the covered test, the cards, tabs and
  // close button below it; moving these up would describe controls that an open ticket covers.
  if (auto* card = go.GetComponent<game::TravelCenterPopUpTicket>(); card && card->TravelWay)
    return card->isClickable ? "opens the ticket to " + card->TravelWay->DestinationCityName
                             : std::string("a ticket is held already");
  // Needs both scripts on one object: the header says whether the tab opens, the tab script names
  // it.
  if (auto* tab = go.GetComponent<game::TravelCenterTabScript>())
    if (auto* header = go.GetComponent<game::PopUpTabScript>())
      return header->active ? "opens the " + tab->travelType + " tab"
                            : tab->travelType + " has no destinations";
  if (go.name() == game::TravelCenterScript::kCloseName)
    return std::string("closes the travel center");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> TravelPurchaseLines() {
  std::vector<std::string> lines;
  if (auto* center = Shown<game::TravelCenterScript>()) {
    // No content on show means either still rendering or nothing to show; the rendering flag tells
    // which.
    if (!center->Content || !Up(center->Content.get())) {
      lines.push_back(center->rendering ? "Travel center: loading"
                                        : "Travel center: no destinations");
    } else {
      lines.push_back(TabsLine(*center));
      // Cards of tabs that are not up are left out, so the lines follow the open tab.
      for (auto* card :
           center->gameObject()->GetComponentsInChildren<game::TravelCenterPopUpTicket>())
        if (Up(card->gameObject()) && card->TravelWay) lines.push_back(CardLine(*card));
    }
  }
  // Stands outside the travel center's branch, so the ticket is told even when the center is not
  // shown.
  if (game::TravelCenterConfirmationPopupScript* p = OpenTicket(); p && p->TravelWay)
    lines.push_back(TicketLine(*p));
  for (auto* info : engine::FindObjectsOfType<game::TravelCenterInformationPopupScript>())
    if (OpenInfo(*info)) lines.push_back("Travel center information");
  return lines;
}

void AddTravelPurchaseDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(TravelPurchaseLines);
}

}  // namespace trekvale
