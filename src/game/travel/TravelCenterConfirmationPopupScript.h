#pragma once
// The travel center's ticket purchase: a ticket slides up with the
// destination, price, energy gain, wait and saving, and the discount card
// of its transport, held or offered. During the first-trip tutorial one
// ticket is free and the popup cannot be dismissed. The same screen's
// information popup slides the same way.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "game/common/TravelWay.h"

namespace game {

class AlphaScript;
class TravelCenter;
class BuyTicketItemButton;

// The slide both popups share: the backdrop fades and takes taps while the
// popup is up; the popup rises to y 0 and sinks to y -15.
class TravelCenterSlide {
 public:
  static constexpr float kShownY = 0;
  static constexpr float kHiddenY = -15;
  static constexpr float kMoveSeconds = 1;
  static constexpr float kFadeSeconds = 0.2f;

  static void Show(engine::Behaviour& popup, engine::Coroutine& running, engine::GameObject* bg);
  static void Hide(engine::Behaviour& popup, engine::Coroutine& running, engine::GameObject* bg);
  // Up, or on its way up.
  static bool Shown(const engine::Behaviour& popup, const engine::GameObject* bg);
};

class TravelCenterConfirmationPopupScript : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "ConfirmationPopup";
  static constexpr const char* kBackgroundName = "ConfirmationPopupBackground";
  static constexpr const char* kLoadingName = "ConfirmationPopupLoading";
  static constexpr const char* kYesName = "BuyTicketYesButton";
  static constexpr const char* kCloseName = "BuyTicketCloseButton";
  static constexpr const char* kItemName = "BuyTicketItemButton";
  static constexpr const char* kFreeTerm = "Common texts/COMMON_FREE";
  static constexpr const char* kBoughtTicketPref = "BOUGHT_TICKET";
  static constexpr const char* kBuyPref = "TOURIST_CENTER_BUY_TICKET";
  static constexpr const char* kNoTicketLog = "The ticket popup has no ticket to buy.";
  static constexpr const char* kBuyingLog = "A ticket is being bought; the tap is ignored.";
  static constexpr const char* kNoSceneLog =
      "The intro ticket was bought but the city's scene is unknown; the screen stays.";
  static constexpr const char* kClosedLog =
      "The travel center closed before its rows could be redrawn.";
  static constexpr int kCodeBought = 0;
  static constexpr int kCodeHeldTicket = 1;
  static constexpr int kCodeShortOfCoins = 2;
  // The cards of each transport, as the item store sells them.
  static constexpr int64_t kFlightCardId = 2;
  static constexpr int64_t kTrainCardId = 8;
  static constexpr int64_t kBoatCardId = 9;
  static constexpr int64_t kBusCardId = 10;
  // The intro tickets: the train to 88 and the boat to 3.
  static constexpr int64_t kIntroTrainDestination = 88;
  static constexpr int64_t kIntroBoatDestination = 3;
  static constexpr int64_t kLuigiCity = 6;
  static constexpr float kLoadingSeconds = 0.58f;
  static constexpr float kLoadingDropY = -10;

  // Builds the popup, hidden below the screen, under `parent` (the travel
  // center's layouts carry one each).
  static TravelCenterConfirmationPopupScript* Build(engine::Transform* parent);

  bool IsIntroTicket = false;
  // The billboard screen's controller; none on the tabbed layout, which
  // has no intro ticket and no card offer.
  engine::Ref<game::TravelCenter> TravelCenter;
  engine::Ref<engine::GameObject> Background;
  engine::Ref<engine::GameObject> LoadingContainer;
  engine::Ref<engine::GameObject> FlightTicketTop;
  engine::Ref<engine::GameObject> TrainTicketTop;
  engine::Ref<engine::GameObject> FerryTicketTop;
  engine::Ref<engine::GameObject> BusTicketTop;
  std::shared_ptr<game::TravelWay> TravelWay;
  engine::Ref<engine::TextLabel> TicketDestinationName;
  engine::Ref<engine::TextLabel> TicketCost;
  engine::Ref<engine::TextLabel> TicketEnergy;
  engine::Ref<engine::TextLabel> TicketDeparture;
  engine::Ref<engine::TextLabel> PopupCost;
  engine::Ref<engine::TextLabel> PopupTicketDiscount;
  engine::Ref<BuyTicketItemButton> ItemButton;
  engine::Ref<engine::SpriteRenderer> CardSpriteRenderer;
  engine::Ref<engine::GameObject> HasCardObject;
  engine::Ref<engine::GameObject> BuyCardObject;
  std::shared_ptr<engine::Sprite> FlightCardSprite;
  std::shared_ptr<engine::Sprite> TrainCardSprite;
  std::shared_ptr<engine::Sprite> BoatCardSprite;
  std::shared_ptr<engine::Sprite> BusCardSprite;
  engine::Ref<engine::SpriteRenderer> OwnedButtonBackground;
  engine::Ref<engine::SpriteRenderer> ButtonBackground;
  engine::Ref<engine::SpriteRenderer> Button;
  engine::Ref<engine::GameObject> LuigiIcon;
  engine::Ref<engine::GameObject> WashingtonIcon;
  engine::Ref<engine::GameObject> LuigiFinger;
  engine::Ref<engine::SpriteRenderer> ButtonIcon;
  engine::Ref<engine::GameObject> CloseButton;
  // Told of a purchase the backend made or found held (codes 0 and 1),
  // for a layout that closes after it.
  std::function<void(int code)> Bought;

  void SetTravelWay(std::shared_ptr<game::TravelWay> t);
  void BuyTicket();
  void BoughtCard();
  void ShowPopup();
  void ClosePopup();
  void setItemOwned();
  void ShowLoading();
  void HideLoading();
  // Up, or on its way up.
  bool Shown() const;

 private:
  void Answered(bool success, int code, int64_t ticketId, bool intro);
  engine::Routine DropLoading();

  engine::Coroutine slide_;
  engine::Coroutine loading_;
};

class BuyTicketYesButton : public engine::Behaviour {
 public:
  engine::Ref<TravelCenterConfirmationPopupScript> Popup;
  void Awake() override;
  void Clicked();
};

class BuyTicketCloseButton : public engine::Behaviour {
 public:
  engine::Ref<TravelCenterConfirmationPopupScript> Popup;
  void Awake() override;
  void Clicked();
};

// The card offer: buys the transport's card through the buy-item popup,
// then brings the ticket back with the card's price.
class BuyTicketItemButton : public engine::Behaviour {
 public:
  static constexpr float kOpenDelay = 0.2f;

  engine::Ref<TravelCenterConfirmationPopupScript> Popup;
  // 0: nothing to buy.
  int64_t ItemId = 0;
  void Awake() override;
  void Clicked();
};

class TravelCenterInformationPopupScript : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "InformationPopup";
  static constexpr const char* kBackgroundName = "InformationPopupBackground";
  static constexpr const char* kCloseName = "TravelCenterInformationPopupCloseButton";
  static constexpr const char* kTitleTerm = "Travel center/INFO_TITLE";
  static constexpr const char* kTextTerm = "Travel center/INFO_TEXT";

  static TravelCenterInformationPopupScript* Build(engine::Transform* parent);

  engine::Ref<engine::GameObject> Background;

  void ShowPopup();
  void ClosePopup();
  bool Shown() const;

 private:
  engine::Coroutine slide_;
};

class TravelCenterInformationPopupCloseButton : public engine::Behaviour {
 public:
  engine::Ref<TravelCenterInformationPopupScript> Popup;
  void Awake() override;
  void Clicked();
};

}  // namespace game
