#pragma once
// The travel center: four billboards, one per transport, listing the
// destinations reachable from the player's city with their prices, energy
// gain and boarding wait, and selling tickets for coins. Opened over the
// city as a popup by a travel place set to open it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/common/TravelWay.h"

namespace game {

class TutorialScript;
class TravelCenterBillboardsScript;
class TravelCenterBillboardScript;
class TravelCenterConfirmationPopupScript;
class TravelCenterInformationPopupScript;

class TravelCenter : public engine::Behaviour {
 public:
  static constexpr const char* kTemplate = "TravelCenterPopup";
  static constexpr const char* kInfoScript = "get_travel_info_for_city.php";

  // The live controller, or null once its screen has closed: a weak
  // reference, so a late redraw touches no destroyed screen.
  static TravelCenter* Instance();

  engine::Ref<TutorialScript> RomeTutorial;
  engine::Ref<TutorialScript> WashingtonTutorial;
  engine::Ref<TravelCenterBillboardsScript> Billboards;
  engine::Ref<TravelCenterInformationPopupScript> InformationPopup;
  engine::Ref<TravelCenterBillboardScript> flightTab;
  engine::Ref<TravelCenterBillboardScript> trainTab;
  engine::Ref<TravelCenterBillboardScript> boatTab;
  engine::Ref<TravelCenterBillboardScript> busTab;
  // Carries a ShowEarlyAccessButton, whose LocationId is set through the
  // events area's hook.
  engine::Ref<engine::GameObject> EarlyAccessButton;
  engine::Ref<engine::TextLabel> Coins;
  engine::Ref<TravelCenterConfirmationPopupScript> ConfirmationPopupScript;

  bool HasFlightCard = false;
  bool HasTrainCard = false;
  bool HasBoatCard = false;
  bool HasBusCard = false;
  int FlightDiscount = 0;
  int TrainDiscount = 0;
  int BoatDiscount = 0;
  int BusDiscount = 0;
  int64_t SeenCoins = 0;
  int TotalTravels = 0;
  // The first-trip tutorial runs on this screen; never cleared.
  bool IsIntro = false;
  // Records are shared with the billboards and rows, so a record updated in
  // place on a refresh is what its row shows.
  std::vector<std::shared_ptr<TravelWay>> travelWaysBus;
  std::vector<std::shared_ptr<TravelWay>> travelWaysTrain;
  std::vector<std::shared_ptr<TravelWay>> travelWaysBoat;
  std::vector<std::shared_ptr<TravelWay>> travelWaysFlight;

  void loadTravelInfo(bool isRefreshing = false, std::function<void()> callback = {});
  std::shared_ptr<TravelWay> getTravelWayFromJson(TransportationTypes type,
                                                  const Json& travelObject,
                                                  std::shared_ptr<TravelWay> travelWay = {});
  // Reloads the records in place (after a travel card was bought) and
  // redraws every row; `callback` runs only after a good reply.
  void Refresh(std::function<void()> callback);
  void RefreshAllTickets();
  void ShowInfoPopup();
  void Buy(const std::shared_ptr<TravelWay>& t);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine renderTickets();
};

}  // namespace game
