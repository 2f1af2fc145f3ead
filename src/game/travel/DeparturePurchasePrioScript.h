#pragma once
// "DeparturePurchasePrioPopup": skips a waiting ticket's boarding wait for
// tickets, at the price the backend names, and starts the trip. A popup
// that cannot load its ticket, or whose purchase is answered with a code
// it does not know, removes itself.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/common/TransportationTypes.h"

namespace game {

class DeparturePurchasePrioScript : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "DeparturePurchasePrioPopup";
  static constexpr const char* kPriceScript = "get_ticket_prio_price.php";
  static constexpr const char* kPurchaseScript = "purchase_prio_ticket.php";
  static constexpr const char* kBuyObject = "PurchasePrioButton";
  static constexpr const char* kDescriptionTerm = "Travel/SKIP_WAIT_TEXT";
  static constexpr const char* kBuyTerm = "Travel/SKIP_WAIT_BUY";
  static constexpr const char* kUnknownCodeLog = "The skip of the wait was answered with code ";
  static constexpr int kCodeBought = 0;
  static constexpr int kCodeShortOfTickets = 1;
  // The size the popup opens at over the city.
  static constexpr float kCityViewScale = 0.7f;

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::TextLabel> DescriptionText;
  engine::Ref<engine::TextLabel> TicketsPriceText;
  int64_t originId = 0;
  int64_t destinationId = 0;
  int64_t userTicketId = 0;
  int64_t ticketsPrice = 0;
  int64_t coinsPrice = 0;
  TransportationTypes transportationType = TransportationTypes::FLIGHT;
  bool purchasing = false;
  bool startedTravel = false;

  // Opened from the city: the next popup opens at the city-view size.
  static bool& OpenFromCityView();

  // The button's tap; ignored while a purchase runs.
  void PurchasePrio();

  void Start() override;

  static void BuildScene();

 private:
  void Loaded(const std::optional<Json>& reply);
  void Purchased(const std::optional<Json>& reply, bool usable);
  void Remove();
};

class DeparturePurchasePrioButtonScript : public engine::Behaviour {
 public:
  engine::Ref<DeparturePurchasePrioScript> PurchasePrio;

  void Clicked();
  void Awake() override;
};

}  // namespace game
