#pragma once
// The travel center: four billboards, one per transport, listing the
// destinations reachable from the player's city with their prices, energy
// gain and boarding wait, and selling tickets for coins. Opened over the
// city as a popup by a travel place set to open it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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
  static constexpr const char* kScreenPrefix = "TravelCenter - ";
  static constexpr const char* kTutorialCompletedPref = "TUTORIAL_COMPLETED";
  static constexpr const char* kTutorialCompletionEvent = "fb_mobile_tutorial_completion";
  static constexpr const char* kVisitedPref = "VISITED_TRAVEL_CENTER";
  static constexpr const char* kMenuGlobePref = "MENU_GLOBE";
  static constexpr const char* kBadReplyLog = "The travel center could not read its destinations: ";
  // The two start cities and the quests that send the player on from them.
  static constexpr int64_t kRome = 6;
  static constexpr int64_t kRomeQuest = 1;
  static constexpr int64_t kWashington = 34;
  static constexpr int64_t kWashingtonQuest = 37;
  static constexpr float kRenderDelay = 0.2f;

  // What the screen reads of the areas above it; an empty slot reads as no
  // quest and no early-access button.
  struct Hooks {
    std::function<int64_t()> activeQuestId;
    // Makes the early-access button's component on its object, once.
    std::function<void(engine::GameObject* button)> buildEarlyAccessButton;
    std::function<void(engine::GameObject* button, const std::string& locationId)>
        setEarlyAccessLocation;
  };
  static Hooks& hooks();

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
  // The first good reply is in and the billboards are being drawn.
  bool Rendered = false;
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
  // What a good reply holds; false at the first part it lacks.
  bool ReadReply(const Json& reply);
  void FirstTripTutorial();
  engine::Routine renderTickets();
};

}  // namespace game
