#pragma once
// The globe scene's controller. Its static Travel is the one entry of every
// trip: it hands the trip over in the parameter bundle and opens the globe,
// which loads the cities from the backend and plays the trip; without a
// trip the globe shows the cities and turns to the player's own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "game/common/JsonReader.h"
#include "game/common/TransportationTypes.h"
#include "game/travel/GlobeLocation.h"

namespace game {

class GlobeCityListScript;
class GlobeLocationPinpointScript;
class GlobeLocationScript;
class GlobeLocationPool;
class GlobeLocationPopupScript;
class GlobeTraveler;
class GlobeZoomer;

class GlobeScript : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "GlobeScene";
  static constexpr const char* kGlobeScript = "get_globe.php";
  static constexpr const char* kTripScript = "get_user_trip.php";
  static constexpr const char* kOtherLegLog = "A leg of no known transport is skipped: ";
  static constexpr const char* kFriendsField = "f";
  static constexpr const char* kTripLog = "A trip was asked for to the city ";
  // The trip in the parameter bundle.
  static constexpr const char* kTicketIdKey = "user_ticket_id";
  static constexpr const char* kFromKey = "from_location_id";
  static constexpr const char* kToKey = "to_location_id";
  static constexpr const char* kTypeKey = "transportation_type";
  static constexpr const char* kCoinsKey = "coins_price";
  static constexpr const char* kTicketsKey = "tickets_price";
  static constexpr const char* kTraveledEvent = "traveled";
  static constexpr const char* kTravelScreen = "Globe - Travel";
  static constexpr const char* kGlobeScreen = "Globe";
  static constexpr const char* kTimeglassPath = "GlobalResources/All/PurchaseLoadingTimeglass";
  static constexpr const char* kFbConnectedPref = "FBConnected";
  static constexpr const char* kSeenEarlyAccessPref = "SEEN_NEW_EARLY_ACCESS_LOCATION_";
  static constexpr const char* kNoAnchorLog = "Add location for ID:";
  static constexpr const char* kNoFriendAnchorLog = "No GlobeLocationScript found for location id ";
  static constexpr const char* kShowingLocationLog = "slow showing location";
  static constexpr const char* kTooFarLog = "Object to far away";
  static constexpr const char* kGlobeFailedLog = "The globe could not be loaded after ";
  static constexpr const char* kLoadFailedTerm = "Globe/GLOBE_LOAD_FAILED";
  static constexpr const char* kBackToCityTerm = "Globe/BACK_TO_CITY";
  static constexpr const char* kRetryTerm = "Retry";
  static constexpr const char* kErrorTerm = "Error";
  // A failed globe request is asked this many times in all, this far apart,
  // before the player is offered a retry or the way back.
  static constexpr int kGlobeAsks = 3;
  static constexpr float kAskAgainSeconds = 2;
  static constexpr float kTapRayLength = 45;
  static constexpr double kDoubleTapSeconds = 0.3;

  // The live statistics display (GlobeMonitor); no part of the game
  // switches it on, a tool does before the globe loads. Read as a bool;
  // kept per world, so one run's display does not reach the next.
  struct MonitorFlag {
    operator bool() const;  // NOLINT(google-explicit-constructor)
    void Set(bool on) const;
  };
  static constexpr MonitorFlag MONITOR{};

  // What the trip's end and a city's selection tell the areas above this
  // one, which fill these.
  struct Hooks {
    // The passport's forced city; 0 lets it go.
    std::function<void(int64_t cityId)> forceCityId;
    // One travel for the season pass.
    std::function<void()> countTravel;
    // The pending encounter belongs to the city left.
    std::function<void()> clearEncounter;
  };
  static Hooks& hooks();

  // A trip as a departure hands it over.
  struct Trip {
    int64_t userTicketId = 0;
    int64_t originId = 0;
    int64_t destinationId = 0;
    TransportationTypes transportationType = TransportationTypes::FLIGHT;
    int64_t coinsPrice = -1;
    int64_t ticketsPrice = -1;
  };

  // A trip is under way; shared by the whole run. Set by Travel, cleared
  // by the arrival or by the way back.
  static bool& Travelling();
  // The trip last handed over in this run.
  static std::optional<Trip>& RequestedTrip();

  // The one entry of every trip; a price of -1 was not paid.
  static void Travel(int64_t userTicketId, int64_t originId, int64_t destinationId,
                     TransportationTypes transportationType, int64_t coinsPrice = -1,
                     int64_t ticketsPrice = -1);
  // Gives up a trip that cannot go on: back to the city he is still in,
  // his ticket unused.
  static void ReturnToCity();

  engine::Ref<GlobeLocationPopupScript> Popup;
  engine::Ref<GlobeZoomer> Zoomer;
  engine::Ref<engine::GameObject> EarlyAccessButton;
  engine::Ref<engine::GameObject> PositionTemplate;
  engine::Ref<engine::GameObject> BackButton;
  engine::Ref<engine::GameObject> GlobeUI;
  engine::Ref<engine::GameObject> GlobeMonitorUI;
  // Lookups by city id take the first anchor that matches.
  std::vector<engine::Ref<GlobeLocationScript>> GlobeLocations;
  // Radius of the globe's surface in its local units.
  float GlobeSize = 7.16f;
  bool Loaded = false;
  engine::Ref<GlobeTraveler> Traveler;
  engine::Ref<GlobeCityListScript> CityList;
  engine::Ref<GlobeLocationPool> locationPool;
  int64_t currentLocationId = 0;
  int64_t GoToEarlyAccessId = 0;
  bool shouldTravel = false;
  std::optional<std::vector<std::string>> friends;
  engine::Ref<engine::GameObject> loadingTimeglass;
  engine::Ref<engine::Camera> perspectiveCamera;
  engine::Ref<engine::Camera> orthographicCamera;
  engine::Vector3 startPosition{0, 0, 0};
  double doubleTapTime = -1;
  // Globe requests made for this scene.
  int globeAsks = 0;

  GlobeLocationScript* FindAnchor(int64_t locationId) const;
  // Puts a marker from the pool on the anchor and binds the city to both;
  // the marker, or null when the pool has none or it lacks its script.
  GlobeLocationPinpointScript* PlaceMarker(GlobeLocationScript& anchor, const GlobeLocation& l);
  // The globe request again, as the player's retry asks.
  void LoadGlobe();
  // Asks for the player's past legs and draws them, hidden.
  void loadTrip();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine slowLoad();
  engine::Routine AskAgain();
  void ApplyGlobe(const std::optional<Json>& reply);
  void ApplyTrip(const std::optional<Json>& reply);
  void GlobeFailed();
  void renderPositions(const Json& locations);
  void renderFriends(const Json& friendsList);
  engine::Routine slowShowLocation();
  void TakeCameras();

  // The pointer's press was taken by the globe; its release may tap.
  bool pressTaken_ = false;
};

}  // namespace game
