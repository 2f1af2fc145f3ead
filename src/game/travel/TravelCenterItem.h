#pragma once
// A departure row of the travel center: the destination, its price and
// wait, and the buttons that buy the ticket (or unlock a locked city),
// buy a shorter wait for the ticket held, and start the trip once it is
// ready. With a ticket held every other row is "Canceled".
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "game/common/TravelWay.h"

namespace game {

class AsyncImageScript;
class TravelCenter;

class TravelCenterItemScript : public engine::Behaviour {
 public:
  static constexpr const char* kBoarding = "Boarding";
  static constexpr const char* kCanceled = "Canceled";
  static constexpr const char* kNotAvailable = "N/A";
  static constexpr const char* kGoToGate = "Go to gate";
  static constexpr float kFlagDelay = 0.5f;
  static constexpr engine::Color kCanceledColor{190 / 255.f, 38 / 255.f, 46 / 255.f, 1};

  engine::Ref<game::TravelCenter> TravelCenter;
  std::shared_ptr<game::TravelWay> TravelWay;
  engine::Ref<AsyncImageScript> FlagImage;
  engine::Ref<engine::TextLabel> DestinationAirportName;
  engine::Ref<engine::TextLabel> DestinationName;
  engine::Ref<engine::TextLabel> DepartureTime;
  engine::Ref<engine::TextLabel> Cost;
  engine::Ref<engine::GameObject> PurchaseButton;
  engine::Ref<engine::GameObject> PurchasePrioButton;
  engine::Ref<engine::GameObject> TravelNowButton;
  engine::Ref<engine::GameObject> UnlockIcon;
  engine::Ref<engine::GameObject> CoinsSymbol;
  engine::Ref<engine::GameObject> TicketSymbol;
  bool purchased = false;

  void SetTravelWay(std::shared_ptr<game::TravelWay> t, bool loadFlag = false);
  void Refresh() { SetTravelWay(TravelWay, false); }
  void Buy();
  void Upgrade();

  void Update() override;

  // A row, inactive, under the parent, its buttons wired to it.
  static TravelCenterItemScript* Build(engine::Transform* parent);

 private:
  engine::Routine LoadFlag(std::string url);
};

class TravelCenterItemBuyButtonScript : public engine::Behaviour {
 public:
  engine::Ref<TravelCenterItemScript> TravelCenterItem;
  void Clicked();
  void Awake() override;
};

class TravelCenterItemPrioButtonScript : public engine::Behaviour {
 public:
  engine::Ref<TravelCenterItemScript> TravelCenterItem;
  void Clicked();
  void Awake() override;
};

class TravelCenterItemTravelNowButtonScript : public engine::Behaviour {
 public:
  engine::Ref<TravelCenterItemScript> TravelItem;
  bool clicked = false;
  void Clicked();
  void Awake() override;
};

}  // namespace game
