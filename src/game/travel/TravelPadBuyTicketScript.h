#pragma once
// The travel pad's ticket panel: the destination on a ticket, and one line
// each for bus, boat and flight with the backend's wait and price and a buy
// button; a transport the destination does not offer is dimmed and "N/A".
// The pad sells no train tickets. During the introductory ticket only the
// free transport can be bought and the panel cannot be closed.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/TransportationTypes.h"
#include "game/travel/TravelPadModel.h"

namespace game {

class AlphaScript;
class ListScrollScript;
class TravelPadScript;

class TravelPadBuyTicketScript : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "BuyTicketPopup";
  static constexpr const char* kBusBuyObject = "BusBuyButton";
  static constexpr const char* kBoatBuyObject = "BoatBuyButton";
  static constexpr const char* kFlightBuyObject = "FlightBuyButton";
  static constexpr const char* kCloseObject = "CloseButton";
  static constexpr const char* kNotOffered = "N/A";
  static constexpr const char* kFreeTerm = "Common texts/COMMON_FREE";
  static constexpr const char* kBoughtTicketPref = "BOUGHT_TICKET";
  static constexpr const char* kUnknownCodeLog = "The ticket purchase was answered with code ";
  static constexpr const char* kBuyingLog = "A ticket is being bought; the tap is ignored.";
  static constexpr int kCodeBought = 0;
  static constexpr int kCodeTicketUnused = 1;
  static constexpr int kCodeShortOfCoins = 2;
  static constexpr float kOpeningScale = 1.05f;
  static constexpr float kScaleSeconds = 0.1f;
  static constexpr float kNameDelay = 0.3f;
  static constexpr float kNameFadeSeconds = 0.2f;
  static constexpr float kDimmed = 0.5f;

  engine::Ref<TravelPadScript> TravelPad;
  TravelPadLocationModel Location;
  engine::Ref<engine::SpriteRenderer> TicketSprite;
  engine::Ref<engine::TextLabel> CityName;
  engine::Ref<AlphaScript> CityNameAndTicket;
  engine::Ref<engine::GameObject> BusBuyButton;
  engine::Ref<engine::GameObject> BoatBuyButton;
  engine::Ref<engine::GameObject> FlightBuyButton;
  engine::Ref<engine::GameObject> Finger;
  engine::Ref<engine::GameObject> CloseButton;
  engine::Ref<engine::TextLabel> BusDepartureTime;
  engine::Ref<engine::TextLabel> BoatDepartureTime;
  engine::Ref<engine::TextLabel> FlightDepartureTime;
  engine::Ref<engine::TextLabel> BusPrice;
  engine::Ref<engine::TextLabel> BoatPrice;
  engine::Ref<engine::TextLabel> FlightPrice;
  engine::Ref<ListScrollScript> PadScroller;
  engine::Ref<AlphaScript> BusAlpha;
  engine::Ref<AlphaScript> BoatAlpha;
  engine::Ref<AlphaScript> FlightAlpha;
  // A purchase waits for its answer: further taps are ignored.
  bool purchasing = false;

  // Opens the panel for a destination.
  void SetLocation(const TravelPadLocationModel& l);
  // The buy buttons: "bus", "boat", anything else a flight.
  void Buy(const std::string& type);
  // Buys the destination by that transport at the backend's price and
  // wait; success only for a bought ticket. Not called back when the
  // panel stays open (too few coins here, an answer it does not know).
  void doBuy(TransportationTypes type, bool free, std::function<void(bool success)> callback);
  // The close button.
  void Close();

  void OnEnable() override;
  void OnDisable() override;

  static TravelPadBuyTicketScript* Build(engine::Transform* parent, TravelPadScript* pad);

 private:
  engine::Routine ShowName();
  static void Answered(bool success, int code, int64_t price,
                       const std::function<void(bool)>& callback);
};

}  // namespace game
