#pragma once
// The tourist center of a city: opened from its place, it shows the
// center's job card; leaving it brings the city back.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class JobObjectScript;

class TouristCenterController : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "TouristCenterScene";
  static constexpr const char* kScreen = "Tourist center";
  static constexpr const char* kCityScreenPrefix = "City - ";
  static constexpr float kOpenSeconds = 0.3f;

  engine::Ref<engine::GameObject> Container;
  // Shows the job the backend names for the current city's center; hidden
  // until then, and where it names none.
  engine::Ref<JobObjectScript> JobCard;
  // The city's own objects, hidden while the center is open.
  std::vector<engine::Ref<engine::GameObject>> CityObjects;
  std::string CityName;

  // Set by the arrival scene just before it loads a tourist center; read
  // and cleared by the center it loads, whose visit is then an arrival.
  static bool& FromArrivingScene();
  // This center was made for a traveller who has just arrived.
  bool arrivedFromTrip = false;

  // The single tourist center of the current scene, or null.
  static TouristCenterController* Find();

  void Awake() override;
  void Start() override;
  void Open();
  void Hide();

  // The center's scene (registered under kSceneName): its root is named
  // after the scene. A city's own center, which an arrival loads from its
  // bundle, names its city and brings its own camera rig.
  static void BuildScene(const std::string& sceneName = kSceneName,
                         const std::string& cityName = {}, bool ownCameraRig = false);
};

}  // namespace game
