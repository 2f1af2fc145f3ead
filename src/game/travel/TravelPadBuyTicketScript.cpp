/*
 * Runs the ticket panel of the travel pad from opening to purchase. Build creates the objects once
 * and wires the buttons; SetLocation then fills them for a destination and keeps a copy in
 * Location, from which doBuy later takes price and wait. A tap goes through Buy and doBuy to the
 * ticket manager, and Answered turns the reply into a stored flag, refreshes, a popup or the
 * caller's callback. Since replies can arrive after the panel is gone, the callbacks hold a Ref
 * and test it before use.
 */
#include "game/travel/TravelPadBuyTicketScript.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "game/common/AlphaScript.h"
#include "game/common/OrvexTween.h"
#include "game/common/SceneKit.h"
#include "game/common/TravelWay.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/travel/TravelPadScript.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/ui/ListScrollScript.h"
#include "game/ui/OnClickEvent.h"

namespace game {
namespace {

constexpr engine::Color kClearWhite{1, 1, 1, 0};
// Within the pad's portrait width: 2.6 either side of the middle.
constexpr engine::Vector2 kBackdropSize{5.4f, 9};
constexpr float kIconX = -2.15f;
constexpr float kDepartureX = -0.9f;
constexpr float kPriceX = 0.5f;
constexpr engine::Vector3 kBuyAt{1.85f, 0, -0.01f};
constexpr engine::Vector2 kBuySize{1.3f, 0.6f};
// The right edge lies at 2.25 + 0.35 = 2.6, exactly the portrait limit, so a wider button or a
// larger x would leave the screen.
constexpr engine::Vector3 kCloseAt{2.25f, 3.8f, -0.02f};
constexpr engine::Vector2 kCloseSize{0.7f, 0.7f};

// One transport's data beside the widgets that show it, so that SetLocation can treat the three
// alike. The pointers are borrowed for the length of that call and may be null. The fields are
// filled by position, so their order must match the initialisers.
struct Line {
  bool offered;
  std::string wait;
  int64_t price;
  engine::GameObject* button;
  engine::TextLabel* departure;
  engine::TextLabel* priceText;
  AlphaScript* alpha;
};

// Leaves the price text alone: a dimmed line still shows its price.
void Dim(const Line& line) {
  if (line.departure) line.departure->text = TravelPadBuyTicketScript::kNotOffered;
  if (line.button) line.button->SetActive(false);
  if (line.alpha) line.alpha->alpha = TravelPadBuyTicketScript::kDimmed;
}

}  // namespace

// Fills the panel while it is inactive and activates it before the name fade and the scale tween
// start. It resets whatever an earlier destination may have changed, including the dimming, the
// finger and the close button, so the same panel can be opened again and again.
void TravelPadBuyTicketScript::SetLocation(const TravelPadLocationModel& l) {
  Location = l;
  if (CityNameAndTicket) CityNameAndTicket->alpha = 0;
  gameObject()->SetActive(false);
  transform()->set_localScale({kOpeningScale, kOpeningScale, 1});
  if (TicketSprite) TicketSprite->set_color(kClearWhite);
  if (CityName) {
    CityName->set_color(kClearWhite);
    CityName->text = l.Name;
  }
  // Replaces the wait text of the offered lines only. doBuy tests the same condition and sends a
  // wait of 0, so the text and the purchase agree.
  const bool noWait = l.EarlyAccessNoWait();
  const Line lines[] = {
      {l.CanTravelToBus(), l.BusWaitText(), l.BusPrice, BusBuyButton.get(), BusDepartureTime.get(),
       BusPrice.get(), BusAlpha.get()},
      {l.CanTravelToBoat(), l.BoatWaitText(), l.BoatPrice, BoatBuyButton.get(),
       BoatDepartureTime.get(), BoatPrice.get(), BoatAlpha.get()},
      {l.CanTravelToFlight(), l.FlightWaitText(), l.FlightPrice, FlightBuyButton.get(),
       FlightDepartureTime.get(), FlightPrice.get(), FlightAlpha.get()},
  };
  // Both branches set the button, the alpha and the departure text, because the values of the
  // previous destination are still in place.
  for (const Line& line : lines) {
    if (line.offered) {
      if (line.departure)
        line.departure->text = noWait ? TravelPadLocationModel::kBoardingText : line.wait;
      if (line.button) line.button->SetActive(true);
      if (line.alpha) line.alpha->alpha = 1;
    } else {
      Dim(line);
    }
    // Shown as the backend gives it: the panel applies no discount.
    if (line.priceText)
      line.priceText->text = line.price < 1 ? TrekvaleManager::GetTranslatedTerm(kFreeTerm)
                                            : std::to_string(line.price);
  }
  gameObject()->SetActive(true);
  StartCoroutine(ShowName());
  for (const Line& line : lines)
    if (line.button)
      if (auto* box = line.button->GetComponent<engine::BoxCollider2D>()) box->set_enabled(true);
  if (Finger) Finger->SetActive(false);
  if (CloseButton) CloseButton->SetActive(true);

  // Runs after the normal fill because it overrides it. The first line priced 0 in the order bus,
  // boat, flight is kept: if boat and flight both cost 0, boat stays and bus and flight are
  // dimmed. If no line costs 0, the lines keep their normal state and no finger appears.
  if (l.IntroTicket) {
    if (CloseButton) CloseButton->SetActive(false);
    const Line* free = nullptr;
    for (const Line& line : lines)
      if (line.price == 0) {
        free = &line;
        break;
      }
    if (free) {
      for (const Line& line : lines)
        if (&line != free) Dim(line);
      if (Finger && free->button) {
        // Only x and y come from the button; the finger keeps its own z and so its depth in front
        // of the lines. The positions are read while the panel is still at its opening scale, but
        // both objects sit under the panel, so they stay aligned as it shrinks to 1.
        const engine::Vector3 at = free->button->transform()->position();
        const engine::Vector3 own = Finger->transform()->position();
        Finger->transform()->set_position({at.x, at.y, own.z});
        Finger->SetActive(true);
      }
    }
  }
  OrvexTween::Scale(gameObject(), transform()->localScale(), {1, 1, 1}, kScaleSeconds,
                    OrvexTweenEase::EaseOut);
}

// The name starts to fade in 0.3 seconds after opening, when the 0.1 second scale tween is over,
// and is fully visible at about 0.5 seconds.
engine::Routine TravelPadBuyTicketScript::ShowName() {
  co_await Yielders::Get(kNameDelay);
  if (CityNameAndTicket) CityNameAndTicket->Animate(0, 1, kNameFadeSeconds);
}

// The pad's list must not scroll beneath the open panel; OnDisable gives scrolling back.
void TravelPadBuyTicketScript::OnEnable() {
  if (PadScroller) PadScroller->AllowScroll = false;
}

void TravelPadBuyTicketScript::OnDisable() {
  if (PadScroller) PadScroller->AllowScroll = true;
  if (CityNameAndTicket) CityNameAndTicket->alpha = 0;
  if (TicketSprite) TicketSprite->set_color(kClearWhite);
  if (CityName) CityName->set_color(kClearWhite);
}

void TravelPadBuyTicketScript::Close() { gameObject()->SetActive(false); }

// The pad is removed after a success and after a reported failure alike, while the refreshes
// follow a success only. The Ref is tested because the panel may have been destroyed before the
// answer comes.
void TravelPadBuyTicketScript::Buy(const std::string& type) {
  const TransportationTypes transport = type == "bus"    ? TransportationTypes::BUS
                                        : type == "boat" ? TransportationTypes::BOAT
                                                         : TransportationTypes::FLIGHT;
  engine::Ref<TravelPadBuyTicketScript> self(this);
  doBuy(transport, false, [self](bool success) {
    if (success) {
      CurrencyManager::Refresh(true);
      if (TravelTicketsManager* tickets = TravelTicketsManager::Instance())
        tickets->Refresh(/*renderTicket=*/true);
    }
    if (self && self->TravelPad) self->TravelPad->Remove();
  });
}

void TravelPadBuyTicketScript::doBuy(TransportationTypes type, bool free,
                                     std::function<void(bool)> callback) {
  // Two guards: purchasing covers this panel, while Buying() also covers a purchase begun
  // elsewhere through the manager.
  if (purchasing || TravelTicketsManager::Buying()) {
    engine::Debug::Log(kBuyingLog);
    return;
  }
  int64_t price = 0;
  int64_t wait = 0;
  switch (type) {
    case TransportationTypes::FLIGHT:
      price = Location.FlightPrice;
      wait = Location.FlightWait;
      break;
    case TransportationTypes::BOAT:
      price = Location.BoatPrice;
      wait = Location.BoatWait;
      break;
    case TransportationTypes::BUS:
      price = Location.BusPrice;
      wait = Location.BusWait;
      break;
    default:
      break;
  }
  // Spares a request that the local balance cannot cover. With a price of 500 and 320 coins, the
  // popup is told 180 are missing.
  if (CurrencyManager::Coins() < price) {
    CurrencyManager::ShowInsufficientCoinsPopUp(price - CurrencyManager::Coins());
    return;
  }
  if (Location.EarlyAccessNoWait()) wait = 0;
  // The price and wait sent are the backend's own; it decides the charge
  // and the departure.
  TravelWay offer(type, Location.Id, Location.Name, {}, static_cast<int32_t>(price),
                  static_cast<int32_t>(price), 0, static_cast<int32_t>(wait));
  // Set before the request, so that an answer delivered within the call itself clears the flag for
  // good instead of having it set again afterwards.
  purchasing = true;
  engine::Ref<TravelPadBuyTicketScript> self(this);
  TravelTicketsManager::Buy(
      offer,
      [self, price, callback = std::move(callback)](bool success, int code, int64_t) {
        // Cleared before the answer is handled, since the panel may stay open and must then accept
        // taps.
        if (self) self->purchasing = false;
        Answered(success, code, price, callback);
      },
      free);
}

// Static, with the price passed in, so an answer is still handled in full when the panel no longer
// exists.
void TravelPadBuyTicketScript::Answered(bool success, int code, int64_t price,
                                        const std::function<void(bool)>& callback) {
  auto done = [&](bool ok) {
    if (callback) callback(ok);
  };
  // No reply, or one that could not be used: the player has been told.
  if (!success && code <= kCodeBought) return done(false);
  if (success) {
    engine::PlayerPrefs::SetInt(kBoughtTicketPref, 1);
    return done(true);
  }
  // Only refusals with a code of 1 or more get this far.
  switch (code) {
    case kCodeShortOfCoins:
      // What he lacks by the server's count: his coins here passed the
      // price before the purchase went out.
      CurrencyManager::RefreshCoinsAndTickets([price] {
        // The refreshed balance may turn out to cover the price: 500 - 520 gives -20, which is
        // raised to 1 so that the popup never names zero or a negative amount.
        CurrencyManager::ShowInsufficientCoinsPopUp(
            std::max<int64_t>(1, price - CurrencyManager::Coins()));
      });
      return done(false);
    case kCodeTicketUnused:
      // He holds a ticket already: the HUD shows it, with its departure.
      engine::PlayerPrefs::SetInt(kBoughtTicketPref, 1);
      CurrencyManager::Refresh(true);
      if (TravelTicketsManager* tickets = TravelTicketsManager::Instance())
        tickets->Refresh(/*renderTicket=*/true);
      return done(false);
    default:
      // A refusal the game does not know: the panel stays open, its
      // buttons take taps again.
      engine::Debug::LogWarning(kUnknownCodeLog + std::to_string(code));
      CurrencyManager::Refresh(true);
      return;
  }
}

// Creates the object tree and stores its parts in the panel, leaving the texts that depend on a
// destination to SetLocation. PadScroller is not set here; until the owner assigns it, OnEnable
// and OnDisable leave the scrolling alone.
TravelPadBuyTicketScript* TravelPadBuyTicketScript::Build(engine::Transform* parent,
                                                          TravelPadScript* pad) {
  using engine::GameObject;
  GameObject* root = scene::Child(kObjectName, parent, {0, 0, -1}, false);
  auto* panel = root->AddComponent<TravelPadBuyTicketScript>();
  panel->TravelPad = pad;
  engine::Ref<TravelPadBuyTicketScript> self(panel);
  // Over the pad's rows, taking their taps.
  GameObject* backdrop = scene::Button("Backdrop", root->transform(), {0, 0, 0.05f}, kBackdropSize);
  scene::Sprite(backdrop, "BuyTicketBackground", 10);

  GameObject* ticket = scene::Child("CityNameAndTicket", root->transform(), {0, 2.6f, 0});
  panel->TicketSprite = scene::Picture("TicketSprite", ticket->transform(), {0, 0, 0}, 11);
  panel->CityName = scene::Label("CityName", ticket->transform(), {0, 0, -0.01f});
  panel->CityNameAndTicket = ticket->AddComponent<AlphaScript>();

  // The last four fields point at the panel's own members, so one loop can build each line and
  // store its widgets in the right place.
  struct TransportLine {
    const char* prefix;
    const char* buy;
    const char* type;
    float y;
    engine::Ref<engine::GameObject>* button;
    engine::Ref<engine::TextLabel>* departure;
    engine::Ref<engine::TextLabel>* price;
    engine::Ref<AlphaScript>* alpha;
  };
  const TransportLine lines[] = {
      {"Bus", kBusBuyObject, "bus", 1, &panel->BusBuyButton, &panel->BusDepartureTime,
       &panel->BusPrice, &panel->BusAlpha},
      {"Boat", kBoatBuyObject, "boat", 0, &panel->BoatBuyButton, &panel->BoatDepartureTime,
       &panel->BoatPrice, &panel->BoatAlpha},
      {"Flight", kFlightBuyObject, "flight", -1, &panel->FlightBuyButton,
       &panel->FlightDepartureTime, &panel->FlightPrice, &panel->FlightAlpha},
  };
  for (const TransportLine& s : lines) {
    const std::string prefix = s.prefix;
    GameObject* line = scene::Child(prefix + "Line", root->transform(), {0, s.y, -0.01f});
    scene::Picture(prefix + "Icon", line->transform(), {kIconX, 0, 0}, 11);
    *s.departure = scene::Label(prefix + "DepartureTime", line->transform(), {kDepartureX, 0, 0});
    *s.price = scene::Label(prefix + "Price", line->transform(), {kPriceX, 0, 0});
    GameObject* buy = scene::Button(s.buy, line->transform(), kBuyAt, kBuySize);
    scene::Sprite(buy, "BuyButton", 11);
    scene::Label("Text", buy->transform(), {0, 0, -0.01f}, "Buy");
    // Copied so that the click handler owns its string and does not refer to the loop variable.
    // The value must be one that Buy compares with, as an unknown word there counts as a flight.
    const std::string type = s.type;
    buy->AddComponent<OnClickEvent>()->Receiver.push_back([self, type] {
      if (self) self->Buy(type);
    });
    *s.button = buy;
    *s.alpha = line->AddComponent<AlphaScript>();
  }
  GameObject* finger = scene::Child("Finger", root->transform(), {0, 0, -0.1f}, false);
  scene::Sprite(finger, "TutorialFinger", 12);
  panel->Finger = finger;
  GameObject* close = scene::Button(kCloseObject, root->transform(), kCloseAt, kCloseSize);
  scene::Sprite(close, "CloseButton", 11);
  close->AddComponent<OnClickEvent>()->Receiver.push_back([self] {
    if (self) self->Close();
  });
  panel->CloseButton = close;
  return panel;
}

}  // namespace game
