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
  engine::Ref<JobObjectScript> JobCard;
  // The city whose tourist-center job the card holds; elsewhere the center
  // shows no card, as its backend takes only the city's own job.
  int64_t JobCardCityId = 0;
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
