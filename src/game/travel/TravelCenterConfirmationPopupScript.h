#pragma once
// The travel center's ticket purchase: a ticket slides up with the
// destination, price, energy gain, wait and saving, and the discount card
// of its transport, held or offered. During the first-trip tutorial one
// ticket is free and the popup cannot be dismissed. The same screen's
// information popup slides the same way.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/common/TravelWay.h"

namespace game {

class TravelCenter;

class TravelCenterConfirmationPopupScript : public engine::Behaviour {
 public:
  // Builds the popup, hidden below the screen, under `parent` (the travel
  // center's layouts carry one each).
  static TravelCenterConfirmationPopupScript* Build(engine::Transform* parent);

  bool IsIntroTicket = false;
  // The billboard screen's controller; none on the tabbed layout, which
  // has no intro ticket and no card offer.
  engine::Ref<game::TravelCenter> TravelCenter;
  std::shared_ptr<game::TravelWay> TravelWay;

  void SetTravelWay(std::shared_ptr<game::TravelWay> t);
  void BuyTicket();
  void BoughtCard();
  void ShowPopup();
  void ClosePopup();
};

class TravelCenterInformationPopupScript : public engine::Behaviour {
 public:
  static TravelCenterInformationPopupScript* Build(engine::Transform* parent);

  void ShowPopup();
  void ClosePopup();
};

}  // namespace game
