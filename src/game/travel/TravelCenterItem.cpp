/*
 * Fills one departure row and turns taps on its buttons into a purchase, an upgrade or a trip.
 * SetTravelWay writes the row from a travel way and compares it with the ticket the player holds;
 * the result, `purchased`, decides whether Update then keeps the countdown running. The three
 * button scripts hold no travel data themselves: they reach it through the row they refer to.
 * Build makes the row with its buttons and leaves it inactive, so the caller fills it and switches
 * it on.
 */
#include "game/travel/TravelCenterItem.h"

#include <string>
#include <utility>

#include "engine/SpriteRenderer.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/SceneKit.h"
#include "game/common/Yielders.h"
#include "game/net/AsyncImageScript.h"
#include "game/travel/DeparturePurchasePrioScript.h"
#include "game/travel/DepartureTicket.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/TravelCenter.h"
#include "game/travel/TravelCenterConfirmationPopupScript.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/travel/UnlockCityPopup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

// The row's parts, in the row's own units (a billboard scales its rows).
constexpr engine::Vector2 kButtonSize{3.2f, 2.2f};
// The three buttons share this one spot and take turns on it: buy at first, then the faster
// departure while a held ticket waits, then travel when it is ready.
constexpr engine::Vector3 kButtonAt{6.6f, 0, -0.05f};
constexpr float kTextZ = -0.02f;
constexpr float kRowText = 1.1f;

// Gives a pointer to the manager's own ticket, not a copy, or null when there is no manager or no
// ticket. Callers fetch it anew each time instead of keeping it.
const TravelWay* ActiveTicket() {
  TravelTicketsManager* tickets = TravelTicketsManager::Instance();
  return tickets && tickets->ActiveTravelWay ? &*tickets->ActiveTravelWay : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

void SetText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

// Works in two stages: first the row is written as if nothing were held, then a held ticket
// overrides parts of it. A null way is stored, but texts and `purchased` keep their former values;
// the buttons then find no way and do nothing.
void TravelCenterItemScript::SetTravelWay(std::shared_ptr<game::TravelWay> t, bool loadFlag) {
  TravelWay = std::move(t);
  if (!TravelWay) return;
  const game::TravelWay* active = ActiveTicket();
  purchased = active && TravelWay->Equals(*active);
  if (loadFlag) StartCoroutine(LoadFlag(TravelWay->FlagImageUrl));
  SetText(DestinationName, TravelWay->DestinationCityName);
  SetText(DestinationAirportName, TravelWay->DestinationAirportCode);
  // A price of 1 or more marks a locked city. With an UnlockPrice of 3 the row shows "3" beside
  // the ticket symbol and "Boarding", whatever the waiting time; with 0 it shows the discounted
  // price and the wait.
  if (TravelWay->UnlockPrice >= 1) {
    SetActive(CoinsSymbol, false);
    SetActive(TicketSymbol, true);
    SetActive(UnlockIcon, true);
    SetText(Cost, std::to_string(TravelWay->UnlockPrice));
    SetText(DepartureTime, kBoarding);
  } else {
    SetText(Cost, std::to_string(TravelWay->DiscountedPrice));
    SetText(DepartureTime, TravelWay->WaitTimeSeconds < 1 ? std::string(kBoarding)
                                                          : TravelWay->getWaitTimeTextLong(":"));
  }
  if (!active) return;
  SetActive(PurchaseButton, false);
  if (purchased) {
    // The row's own way does not come with the id of the held ticket, and both Upgrade and the
    // travel button send that id on. The way is shared, so its other holders see the id too.
    TravelWay->TicketId = active->TicketId;
    SetActive(PurchasePrioButton, true);
    return;
  }
  // From here on the row is for a trip other than the one held, so the time and price written
  // above are replaced.
  SetText(DepartureTime, kCanceled);
  SetText(Cost, kNotAvailable);
  if (DepartureTime) DepartureTime->set_color(kCanceledColor);
  if (Cost) Cost->set_color(kCanceledColor);
}

// The address is taken by value because the coroutine goes on after the delay, when the caller's
// string may no longer exist.
engine::Routine TravelCenterItemScript::LoadFlag(std::string url) {
  co_await Yielders::Get(kFlagDelay);
  // An empty address has nothing to show.
  if (FlagImage && !url.empty()) FlagImage->LoadImage(url, {}, 1, false);
}

// Just the row of the held ticket changes from frame to frame. The time comes from the manager's
// ticket, not from the row's own way, and if that ticket disappears the last text stays.
void TravelCenterItemScript::Update() {
  if (!purchased) return;
  const game::TravelWay* active = ActiveTicket();
  if (!active) return;
  // Once the ticket is ready, these same calls are repeated each frame, so they must stay harmless
  // to repeat.
  if (active->IsReady()) {
    SetText(DepartureTime, kGoToGate);
    SetActive(PurchasePrioButton, false);
    SetActive(TravelNowButton, true);
  } else {
    SetText(DepartureTime, active->getDepartureTimeTextLong(":"));
  }
}

void TravelCenterItemScript::Buy() {
  if (!TravelWay) return;
  // An open city goes to the confirmation popup and a locked one to the unlock popup, by the same
  // limit of 1 that SetTravelWay uses for the row's look.
  if (TravelWay->UnlockPrice < 1) {
    if (TravelCenter && TravelCenter->ConfirmationPopupScript)
      TravelCenter->ConfirmationPopupScript->SetTravelWay(TravelWay);
    return;
  }
  UnlockCityPopup::ShowUnlockPopup(TravelWay->DestinationId, TravelWay->DestinationCityName,
                                   TravelWay->UnlockPrice);
}

void TravelCenterItemScript::Upgrade() {
  if (!TravelWay) return;
  // The id is put down before the popup is shown, so it is already there when the popup looks for
  // it.
  ParameterPassing::PutParameter(DepartureTicket::kTicketIdParameter,
                                 std::to_string(TravelWay->TicketId));
  if (PopupsManager* popups = PopupsManager::Instance())
    popups->ShowPopup(DeparturePurchasePrioScript::kPopupName, true, true, false, false, false,
                      false);
}

TravelCenterItemScript* TravelCenterItemScript::Build(engine::Transform* parent) {
  using engine::GameObject;
  GameObject* root = scene::Child("Ticket", parent, {0, 0, 0}, false);
  auto* row = root->AddComponent<TravelCenterItemScript>();
  scene::Sprite(root, "TravelCenterRow");
  GameObject* flag = scene::Child("FlagImage", root->transform(), {-7.4f, 0, kTextZ});
  auto* image = flag->AddComponent<AsyncImageScript>();
  image->Image = flag->AddComponent<engine::SpriteRenderer>();
  row->FlagImage = image;
  row->DestinationAirportName = scene::Label("DestinationAirportName", root->transform(),
                                             {-5.6f, 0.6f, kTextZ}, "", kRowText);
  row->DestinationName =
      scene::Label("DestinationName", root->transform(), {-3.2f, 0, kTextZ}, "", kRowText);
  row->DepartureTime =
      scene::Label("DepartureTime", root->transform(), {0.6f, 0, kTextZ}, "", kRowText);
  row->Cost = scene::Label("Cost", root->transform(), {3.6f, 0, kTextZ}, "", kRowText);
  row->CoinsSymbol =
      scene::Picture("CoinsSymbol", root->transform(), {4.6f, 0, kTextZ})->gameObject();
  // It lies exactly over the coins symbol, so one of the two has to be hidden. A new row starts
  // with coins, and SetTravelWay swaps them for a locked city.
  row->TicketSymbol =
      scene::Picture("TicketSymbol", root->transform(), {4.6f, 0, kTextZ})->gameObject();
  row->TicketSymbol->SetActive(false);
  // Placed on the flag at twice its depth offset, -0.04 against -0.02, so the two do not share one
  // plane.
  row->UnlockIcon =
      scene::Picture("UnlockIcon", root->transform(), {-7.4f, 0, 2 * kTextZ})->gameObject();
  row->UnlockIcon->SetActive(false);

  engine::Ref<TravelCenterItemScript> self(row);
  GameObject* buy = scene::Button("PurchaseButton", root->transform(), kButtonAt, kButtonSize);
  scene::Sprite(buy, "TravelCenterBuyButton");
  scene::Label("Text", buy->transform(), {0, 0, kTextZ}, "Buy", kRowText);
  buy->AddComponent<TravelCenterItemBuyButtonScript>()->TravelCenterItem = self;
  row->PurchaseButton = buy;
  GameObject* prio =
      scene::Button("PurchasePrioButton", root->transform(), kButtonAt, kButtonSize, false);
  scene::Sprite(prio, "TravelCenterPrioButton");
  scene::Label("Text", prio->transform(), {0, 0, kTextZ}, "Faster", kRowText);
  prio->AddComponent<TravelCenterItemPrioButtonScript>()->TravelCenterItem = self;
  row->PurchasePrioButton = prio;
  GameObject* now =
      scene::Button("TravelNowButton", root->transform(), kButtonAt, kButtonSize, false);
  scene::Sprite(now, "TravelCenterTravelNowButton");
  scene::Label("Text", now->transform(), {0, 0, kTextZ}, "Travel", kRowText);
  now->AddComponent<TravelCenterItemTravelNowButtonScript>()->TravelItem = self;
  row->TravelNowButton = now;
  return row;
}

void TravelCenterItemBuyButtonScript::Awake() {
  Handle(messages::kClicked, &TravelCenterItemBuyButtonScript::Clicked);
  // A click sent by the tutorial buys just like a player's tap. The other two buttons listen for
  // the plain click alone.
  Handle(messages::kTutorialClicked, &TravelCenterItemBuyButtonScript::Clicked);
}

void TravelCenterItemBuyButtonScript::Clicked() {
  if (TravelCenterItem) TravelCenterItem->Buy();
}

void TravelCenterItemPrioButtonScript::Awake() {
  Handle(messages::kClicked, &TravelCenterItemPrioButtonScript::Clicked);
}

void TravelCenterItemPrioButtonScript::Clicked() {
  if (TravelCenterItem) TravelCenterItem->Upgrade();
}

void TravelCenterItemTravelNowButtonScript::Awake() {
  Handle(messages::kClicked, &TravelCenterItemTravelNowButtonScript::Clicked);
}

void TravelCenterItemTravelNowButtonScript::Clicked() {
  if (clicked || !TravelItem || !TravelItem->TravelWay) return;
  // Set before the trip starts, so a second tap cannot start it twice. A tap that finds no row or
  // no way returns earlier and leaves the button usable.
  clicked = true;
  const game::TravelWay& way = *TravelItem->TravelWay;
  const bool locked = way.UnlockPrice >= 1;
  // Exactly one of the last two amounts is real and the other is -1. A locked city with an
  // UnlockPrice of 3 sends -1 and 3; an open one with a Price of 200 sends 200 and -1.
  GlobeScript::Travel(way.TicketId, Player::Data().currentCityId, way.DestinationId,
                      way.TransportationType, locked ? -1 : way.Price,
                      locked ? way.UnlockPrice : -1);
}

}  // namespace game
