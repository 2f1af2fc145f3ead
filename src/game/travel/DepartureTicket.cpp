/*
 * Shows the player's pending ticket on the city HUD and leads a tap to the right popup.
 * SetTravelWay is the entry for data: it draws the destination and transport, then sets up either
 * the ready look or the waiting look with its countdown and reminder. The countdown rewrites its
 * labels on each Update and, when the time is up, reaches the ticket through its instance slot to
 * have the tickets refreshed. Clicked chooses the popup, and the ticket id travels to it in the
 * parameter bundle.
 */
#include "game/travel/DepartureTicket.h"

#include <sstream>
#include <vector>

#include "engine/InstanceSlot.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/travel/DeparturePurchasePrioScript.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/ui/BaseButton.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUDElement.h"
#include "game/ui/OnClickEvent.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/ShineUIFx.h"

namespace game {
namespace {

// These are prefixes for object and art names: "Boat" becomes "BoatTicket" and "BoatTicketTop".
// Their order must match the index from TransportIndex.
constexpr const char* kTransportNames[] = {"Flight", "Train", "Boat", "Bus"};
// Right of the middle, just above the city menu's row: the left column of
// sliding HUD buttons ends there with the piggy bank, which the ticket
// covered at the bottom left.
constexpr engine::Vector3 kVisiblePosition{1.4f, -2.4f, 0};
constexpr engine::Vector3 kHiddenOffset{0, -3, 0};
constexpr engine::Vector2 kButtonSize{2.4f, 1.2f};

// The index of a transport in the per-transport arrays; none for another
// number.
std::optional<size_t> TransportIndex(TransportationTypes type) {
  // The check has to come before the subtraction: a type of 0 would wrap round to a huge index.
  // Type 4 gives index 3, the last one.
  if (!ToTransportationType(static_cast<int64_t>(type))) return std::nullopt;
  return static_cast<size_t>(type) - 1;
}

}  // namespace

void DepartureTicketCountdownScript::SetTravelWay(const TravelWay& way) {
  travelWay = way;
  // Writes the labels at once, so they do not show the former ticket's time until the next frame.
  Update();
}

void DepartureTicketCountdownScript::Write(const std::string& hours, const std::string& minutes,
                                           const std::string& seconds) {
  if (CountDownHoursText) CountDownHoursText->text = hours;
  if (CountDownMinutesText) CountDownMinutesText->text = minutes;
  if (CountDownSecondsText) CountDownSecondsText->text = seconds;
}

// Without a ticket the labels show a placeholder, and with a ready one they show zeros. Otherwise
// the remaining time is read anew from the ticket on each call, so nothing is counted down here
// and skipped frames cause no drift.
void DepartureTicketCountdownScript::Update() {
  if (!travelWay) return Write(kNoTicket, kNoTicket, kNoTicket);
  if (travelWay->IsReady()) {
    Write(kZero, kZero, kZero);
    if (readyChecked) return;
    // Set before the call, so that a refresh leading back into Update cannot hand over a second
    // time.
    readyChecked = true;
    if (DepartureTicket* hud = DepartureTicket::Instance()) hud->TicketBecameReady();
    return;
  }
  // The space passed as separator lets the stream split the text: "05 09 30" gives hours 05,
  // minutes 09 and seconds 30. A part that is not there leaves its label empty.
  std::istringstream parts(travelWay->getDepartureTimeTextLong(" "));
  std::string hours, minutes, seconds;
  parts >> hours >> minutes >> seconds;
  Write(hours, minutes, seconds);
}

DepartureTicket* DepartureTicket::Instance() {
  return engine::InstanceSlot<DepartureTicket>().get();
}

// Set on creation rather than start: the city data may render a ticket in
// the frame the HUD is built.
void DepartureTicket::Awake() { engine::InstanceSlot<DepartureTicket>() = this; }

void DepartureTicket::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void DepartureTicket::SetTravelWay(const game::TravelWay& way) {
  TravelWay = way;
  if (DestinationText)
    DestinationText->text = way.DestinationCityName + ", " + way.DestinationCountryName;
  const std::optional<size_t> index = TransportIndex(way.TransportationType);
  // For an unknown transport the pictures stay as they were; the texts and the ready or waiting
  // state are still updated.
  if (index) {
    // Goes through all the pictures, so that the one of an earlier ticket is switched off when the
    // new one comes on.
    for (size_t i = 0; i < ticketSprites.size(); ++i)
      if (ticketSprites[i]) ticketSprites[i]->SetActive(i == *index);
    if (TicketTop) TicketTop->sprite = ticketTopSprites[*index];
  }
  // A ready ticket needs no reminder, so this branch cancels it and returns before the scheduling
  // below.
  if (way.IsReady()) {
    if (vipSprite) vipSprite->SetActive(false);
    if (Ready) Ready->SetActive(true);
    if (Countdown) Countdown->gameObject()->SetActive(false);
    if (TravelButton) TravelButton->EnableShine(true);
    TrekvaleManager::CancelPush(game::TravelWay::kTicketReadyPush);
    return;
  }
  if (vipSprite) vipSprite->SetActive(true);
  if (Ready) Ready->SetActive(false);
  if (Countdown) {
    Countdown->gameObject()->SetActive(true);
    Countdown->SetTravelWay(way);
  }
  // Scheduling again replaces the earlier reminder: it follows the latest
  // departure.
  TrekvaleManager::SchedulePush(
      game::TravelWay::kTicketReadyPush,
      game::TravelWay::TicketReadyPushText(way.TransportationType, way.DestinationCityName),
      way.TimestampDate);
}

void DepartureTicket::ShowTravelPopup() {
  if (!TravelWay) return;
  // The id must be in the bundle before the popup is shown, since the popup's Start reads it from
  // there.
  ParameterPassing::PutParameter(kTicketIdParameter, std::to_string(TravelWay->TicketId));
  if (PopupsManager* popups = PopupsManager::Instance()) popups->ShowPopup(kReadyPopup, true, true);
}

void DepartureTicket::ShowPurchasePrio(bool /*inCityView*/) {
  if (!TravelWay) return;
  DeparturePurchasePrioScript::OpenFromCityView() = true;
  ParameterPassing::PutParameter(kTicketIdParameter, std::to_string(TravelWay->TicketId));
  if (PopupsManager* popups = PopupsManager::Instance())
    popups->ShowPopup(kPurchasePrioPopup, true, true);
}

// Only the badge changes here directly. The ready picture and the shine are switched on in
// SetTravelWay, once it is given a ticket that is ready.
void DepartureTicket::TicketBecameReady() {
  if (TravelTicketsManager* tickets = TravelTicketsManager::Instance())
    tickets->Refresh(/*renderTicket=*/true);
  if (vipSprite) vipSprite->SetActive(false);
}

void DepartureTicket::Clicked() {
  if (!TravelWay) return;
  // Asks the ticket itself and not what the HUD shows, so a tap just after the time ran out
  // already opens the travel popup.
  if (!TravelWay->IsReady()) return ShowPurchasePrio(false);
  if (vipSprite) vipSprite->SetActive(false);
  ShowTravelPopup();
}

DepartureTicket* DepartureTicket::Build(engine::Transform* hud) {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kObjectName, hud);
  auto* element = root->AddComponent<CityHUDElement>();
  element->VisiblePosition = kVisiblePosition;
  element->HiddenPositionOffset = kHiddenOffset;
  // Starts at the hidden place, y = -2.4 - 3 = -5.4, which is the visible position plus the offset
  // given to the HUD element.
  root->transform()->set_localPosition(kVisiblePosition + kHiddenOffset);
  auto* ticket = root->AddComponent<DepartureTicket>();

  GameObject* button =
      scene::Button(kTravelButtonObject, root->transform(), {0, 0, 0}, kButtonSize);
  auto* face = button->AddComponent<ButtonTemplate>();
  GameObject* shine = scene::Child("Shine", button);
  face->ShineFx = shine->AddComponent<ShineUIFx>();
  auto* base = button->AddComponent<BaseButton>();
  base->buttonTemplate = face;
  ticket->TravelButton = base;
  // The click receiver may outlive the ticket, so it holds a Ref and checks it.
  engine::Ref<DepartureTicket> self = ticket;
  button->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Clicked();
  });

  for (size_t i = 0; i < ticket->ticketSprites.size(); ++i) {
    const std::string name = std::string(kTransportNames[i]) + "Ticket";
    ticket->ticketSprites[i] = scene::Picture(name, root->transform())->gameObject();
    // All transport pictures start switched off; SetTravelWay turns on the one that fits.
    ticket->ticketSprites[i]->SetActive(false);
    ticket->ticketTopSprites[i] = scene::Art(std::string(kTransportNames[i]) + "TicketTop");
  }
  ticket->TicketTop = scene::Picture("TicketTop", root->transform(), {0, 0.5f, 0});
  ticket->DestinationText = scene::Label(kDestinationObject, root->transform(), {0, 0.2f, 0});
  ticket->Ready = scene::Picture(kReadyObject, root->transform(), {0, -0.3f, 0})->gameObject();
  ticket->Ready->SetActive(false);
  ticket->vipSprite = scene::Child(kVipObject, root, {1, 0.5f, 0}, false);
  // The countdown and the ready picture share one place, so both begin hidden and SetTravelWay
  // shows one of them.
  GameObject* countdown = scene::Child(kCountdownObject, root, {0, -0.3f, 0}, false);
  auto* labels = countdown->AddComponent<DepartureTicketCountdownScript>();
  labels->CountDownHoursText = scene::Label("Hours", countdown->transform(), {-0.5f, 0, 0});
  labels->CountDownMinutesText = scene::Label("Minutes", countdown->transform());
  labels->CountDownSecondsText = scene::Label("Seconds", countdown->transform(), {0.5f, 0, 0});
  ticket->Countdown = labels;
  return ticket;
}

}  // namespace game
