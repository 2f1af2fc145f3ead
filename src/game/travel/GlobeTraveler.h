#pragma once
// Plays a trip on the globe and ends it: a line of dots from the origin to
// the destination (a raised arc for flights, the network's shortest route
// for trains, boats and buses), the vehicle along it, then "travel.php"
// and the destination's arrival scene. Its object starts inactive; the
// globe activates it once the cities are placed.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/common/JsonReader.h"
#include "game/net/FormFields.h"
#include "game/travel/TransportationNetwork.h"

namespace game {

class GlobeScript;
class GlobeRotator;
class GlobeZoomer;
class GlobeLocationScript;

class GlobeTraveler : public engine::Behaviour {
 public:
  static constexpr const char* kTravelScript = "travel.php";
  static constexpr const char* kNoLocationsLog = "Could not find locations for ids ";
  static constexpr const char* kNoAnchorsLog = "Globe.GlobeLocations is null";
  // Every fifth dot of a history leg is its transport's marker.
  static constexpr int kMarkerEvery = 5;
  static constexpr const char* kArrivingPrefix = "ArrivingTo";
  static constexpr const char* kRefreshAchievementsResult = "refresh_achievements";
  static constexpr const char* kMenuPostcardPref = "MENU_POSTCARD";
  static constexpr const char* kTravelFailedTerm = "Globe/TRAVEL_FAILED";
  static constexpr const char* kTravelRefusedTerm = "Globe/TRAVEL_REFUSED";
  static constexpr const char* kOkTerm = "Common texts/COMMON_OK";
  static constexpr const char* kRefusedLog = "The trip was refused; code ";
  static constexpr float kDotsPerUnit = 4;
  static constexpr float kFlightLift = 0.1f;
  static constexpr float kAutoEndSeconds = 60;
  static constexpr float kRaisedPitch = 1.5f;

  engine::Ref<engine::GameObject> BackButton;
  engine::Ref<engine::GameObject> FastForwardButton;
  engine::Ref<GlobeScript> Globe;
  engine::Ref<GlobeRotator> GlobeRotatorX;
  engine::Ref<GlobeRotator> GlobeRotatorY;
  engine::Ref<game::GlobeZoomer> GlobeZoomer;
  GlobeTravelerTypes TravelType = GlobeTravelerTypes::Flight;
  int64_t UserTicketId = 0;
  int64_t FromLocationId = 0;
  int64_t ToLocationId = 0;
  engine::Ref<TransportationNetwork> Network;
  engine::Prefab PathTemplate;
  engine::Ref<engine::GameObject> PathsContainer;
  // The travel history's dots: the ordinary one and the marker on every
  // fifth, per transport, and their parent.
  engine::Prefab TripPathDefaultFlightTemplate;
  engine::Prefab TripPathDefaultTrainTemplate;
  engine::Prefab TripPathDefaultBoatTemplate;
  engine::Prefab TripPathDefaultBusTemplate;
  engine::Prefab TripPathFlightTemplate;
  engine::Prefab TripPathTrainTemplate;
  engine::Prefab TripPathBoatTemplate;
  engine::Prefab TripPathBusTemplate;
  engine::Ref<engine::GameObject> TripPathsContainer;
  engine::Ref<engine::GameObject> PlaneObject;
  engine::Ref<engine::GameObject> TrainObject;
  engine::Ref<engine::GameObject> BoatObject;
  engine::Ref<engine::GameObject> BusObject;
  int32_t travelTime = 30;
  engine::Ref<GlobeLocationScript> toGls;
  engine::Ref<engine::AudioSource> Music;
  bool endedTransportation = false;

  // What the last line laid: the dots' local positions (with the
  // destination's own for an arc), the dots, and the vehicle that moves.
  std::vector<engine::Vector3> positions;
  std::vector<engine::Ref<engine::GameObject>> dots;
  engine::Ref<engine::GameObject> vehicle;

  // A leg of the travel history as it was drawn.
  struct DrawnLeg {
    GlobeTravelerTypes type = GlobeTravelerTypes::Flight;
    int64_t from = 0;
    int64_t to = 0;
    int dots = 0;
  };
  std::vector<DrawnLeg> DrawnLegs;

  // Dots for an arc of that length: four a unit, a half to the even one.
  static int DotCount(float arcLength);

  // Draws one leg of the travel history under TripPathsContainer; a type
  // other than the four transports draws nothing.
  void DrawTravelPath(GlobeTravelerTypes travelType, int64_t fromLocation, int64_t toLocation);

  void Start() override;
  void Update() override;

  // Lays the line and starts the vehicle; forceFlight flies the unraised
  // arc with the ticket's own vehicle.
  void drawPath(int64_t fromLocation, int64_t toLocation, bool forceFlight);
  // Starts the end of the trip; only the first start counts.
  void endTransportation();

 private:
  engine::Routine Run();
  engine::Routine End();
  void AddDot(const engine::Vector3& world);
  void LayArc(const engine::Vector3& a, const engine::Vector3& b, int n, float lift);
  void PostTravel();
  void TravelAnswered(const std::optional<Json>& reply, bool usable);
  void Arrive(const Json& data);
  FormFields travelFields_;
};

}  // namespace game
