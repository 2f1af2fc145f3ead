#pragma once
// The tabbed travel center: one popup with a tab per transport (flight,
// train, boat, bus), each showing its destinations as ticket cards in two
// columns with the city's picture, the full price, the energy gain and the
// wait. A tap on a card opens the shared purchase popup, here without an
// intro ticket or a card offer. The lists are rebuilt on every reply.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/common/TravelWay.h"

namespace game {

class TravelCenterScript;

// One card: a destination by one transport.
class TravelCenterPopUpTicket : public engine::Behaviour {
 public:
  static constexpr const char* kPictureFolder = "GlobalResources/TravelCenterPopUp/";
  static constexpr const char* kPicturePrefix = "Ticket_City_";
  static constexpr const char* kFallbackPicture = "Ticket_City_Rome";

  engine::Ref<TravelCenterScript> TravelCenter;
  std::shared_ptr<game::TravelWay> TravelWay;
  engine::Ref<engine::GameObject> ticketPurchased;
  engine::Ref<engine::TextLabel> DestinationText;
  engine::Ref<engine::TextLabel> CoinsText;
  engine::Ref<engine::TextLabel> EnergyText;
  engine::Ref<engine::TextLabel> DepartureText;
  engine::Ref<engine::SpriteRenderer> DestinationImage;
  bool isClickable = true;
  // The card's destination and transport are those of the active ticket.
  bool purchased = false;

  // A card from the tab's template.
  static engine::GameObject* BuildTemplate();

  void SetTravelWay(std::shared_ptr<game::TravelWay> t);
  void Clicked();
  void Awake() override;
  void Update() override;
};

// One tab's grid of cards.
class TravelCenterTabScript : public engine::Behaviour {
 public:
  static constexpr const char* kCardPrefix = "Ticket ";

  engine::Ref<TravelCenterScript> TravelCenter;
  engine::Ref<engine::GameObject> content;
  std::string travelType;
  std::vector<std::shared_ptr<game::TravelWay>> travelWays;
  engine::Prefab TicketPrefab;
  float ticketDiffX = 8.33f;
  float ticketDiffY = -3.3f;

  void SetTravelWays(std::vector<std::shared_ptr<game::TravelWay>> ways);
  void renderTravelWays();
};

class TravelCenterScript : public engine::Behaviour {
 public:
  static constexpr const char* kTemplate = "TravelCenterTabbedPopup";
  static constexpr const char* kCloseName = "TravelCenterTabbedCloseButton";
  static constexpr const char* kBoughtTicketPref = "BOUGHT_TICKET";
  static constexpr const char* kRefusedLog = "The tabbed travel center's destinations were refused";
  static constexpr int kCodeBought = 0;
  static constexpr int kCodeHeldTicket = 1;
  static constexpr int kCodeShortOfCoins = 2;

  engine::Ref<engine::GameObject> flightTab;
  engine::Ref<engine::GameObject> trainTab;
  engine::Ref<engine::GameObject> boatTab;
  engine::Ref<engine::GameObject> busTab;
  engine::Ref<engine::GameObject> currentCoins;
  engine::Ref<engine::GameObject> currentQzTickets;
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> ConfirmationPopup;
  engine::Ref<engine::GameObject> InsufficientFundsPopup;
  std::vector<std::shared_ptr<game::TravelWay>> travelWaysBus;
  std::vector<std::shared_ptr<game::TravelWay>> travelWaysTrain;
  std::vector<std::shared_ptr<game::TravelWay>> travelWaysBoat;
  std::vector<std::shared_ptr<game::TravelWay>> travelWaysFlight;
  // The reply was read and the tabs are being built.
  bool rendering = false;

  // The popup's template, registered under kTemplate.
  static engine::GameObject* BuildTemplate();

  void loadTravelInfo();
  std::shared_ptr<game::TravelWay> getTravelWayFromJson(TransportationTypes type,
                                                        const Json& travelObject);
  void Buy(const std::shared_ptr<game::TravelWay>& t);
  // Closes the whole layout.
  void Close();

  void Start() override;

 private:
  void Loaded(const std::optional<Json>& reply);
  engine::Routine Render();
};

}  // namespace game
