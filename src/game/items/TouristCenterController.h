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

  // The single tourist center of the current scene, or null.
  static TouristCenterController* Find();

  void Start() override;
  void Open();
  void Hide();

  // The center's scene (registered under kSceneName).
  static void BuildScene();
};

}  // namespace game
