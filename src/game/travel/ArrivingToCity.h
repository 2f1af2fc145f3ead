#pragma once
// The arrival scene's controller: the trip's vehicle arrives at the city,
// the camera closes in, the picture goes black and the city's tourist
// center, fetched from its content bundle, is loaded on top of this scene,
// which stays loaded underneath, out of sight. A tourist center that cannot
// be had is asked for once more; then the city itself is loaded.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/common/TransportationTypes.h"

namespace game {

class ArrivingToCity : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "ArrivalCity";
  static constexpr const char* kScenePrefix = "ArrivingTo";
  static constexpr const char* kTransportationTypeParameter = "transportation_type";
  static constexpr const char* kWideScreenTemplate = "GlobalResources/All/WideScreen";
  static constexpr const char* kBackgroundObject = "BackgroundObjects";
  static constexpr const char* kOldRigName = "Cameras (OLD)";
  static constexpr const char* kTransportationDoneMessage = "TransportationDone";
  static constexpr const char* kAssetBundleScript = "get_asset_bundle.php";
  // Lookups and loads of the tourist center before the city is loaded
  // instead.
  static constexpr int kTouristCenterAsks = 2;
  static constexpr const char* kCityInsteadLog =
      "The tourist center could not be loaded; going on to the city ";

  // The tourist center reads this as its FromArrivingScene when it is
  // created, and clears it. Kept here, below the tourist center's area.
  static bool& TouristCenterFromArrivingScene();

  // Written by the older travel scenes before they load an arrival scene;
  // the arrival itself reads the parameter instead.
  TransportationTypes transportationType = TransportationTypes::FLIGHT;
  engine::Vector3 ZoomPosition{0, 0, 0};
  float ZoomScale = 2;
  std::string touristCenterSceneName;
  // The destination's city scene, loaded when its tourist center cannot be.
  std::string citySceneName;
  engine::Ref<engine::GameObject> ArrivingVehiclesParent;
  engine::Ref<engine::GameObject> CurrentIncomingObject;
  engine::Ref<engine::GameObject> incomingAirplane;
  engine::Ref<engine::GameObject> incomingBoat;
  engine::Ref<engine::GameObject> incomingTrain;
  engine::Ref<engine::GameObject> incomingBus;
  engine::Ref<engine::GameObject> fadeInCover;
  engine::Ref<engine::GameObject> CameraHandlerObject;
  engine::Ref<engine::GameObject> BackgroundObjects;
  engine::Ref<engine::GameObject> wideScreen;
  int32_t travelWay = 1;
  std::string assetBundleName;
  std::string assetBundleServer;

  // Where the arrival is: the tourist center is loaded, or the city was
  // asked for in its place.
  bool touristCenterLoaded = false;
  bool wentToCity = false;

  // The end of the arrival, sent by the vehicle's animation.
  void TransportationDone();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine Arriving();
  engine::Routine Ending();
  engine::Routine LoadTouristCenter();
  // True, with the bundle stored, for a reply that names the bundle.
  bool ReadReply(const std::optional<std::string>& reply);
  void GoToCity();
  void SetCoverAlpha(float alpha);
  float CoverAlpha() const;
};

}  // namespace game
