#pragma once
// The older travel scene that turns a globe towards a target while it asks
// "travel.php" where the player goes. Its animation starts the scene change
// (TriggerNewLevel); before the reply has named the destination that does
// nothing. The backend moves nobody on this call without a ticket, so its
// refusal offers a retry or the way back to the city.
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/common/JsonReader.h"
#include "game/common/TransportationTypes.h"
#include "game/net/FormFields.h"

namespace game {

class TransportationTowards : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "TransportationTowardsScene";
  static constexpr const char* kCamerasObject = "Cameras";
  static constexpr float kTurnSeconds = 10;

  engine::Ref<engine::GameObject> Globe;
  engine::Ref<engine::GameObject> BullsEye;
  // Euler angles in degrees the globe turns to.
  engine::Vector3 target{0, 0, 0};
  engine::Ref<engine::GameObject> fadeInCover;
  TransportationTypes travelType = TransportationTypes::FLIGHT;
  std::string sceneName;
  bool done = false;
  bool traveling = true;
  // The globe has reached the target.
  bool turned = false;

  void Start() override;
  // The scene change; nothing until the reply has named the destination.
  void ChangeScene();

 private:
  void PostTravel();
  void TravelAnswered(const std::optional<Json>& reply, bool usable);
  engine::Routine Turn();
  engine::Routine Leave();

  FormFields travelFields_;
};

}  // namespace game
