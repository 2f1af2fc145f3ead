#pragma once
// The season pass's button on the city HUD: the time left while the season
// runs, a tap that starts a startable season and opens the pass popup, and
// a mark while there is something to do. Hidden while the pass is off or
// neither running nor startable.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/ui/ButtonTemplate.h"

namespace game {

class CityHUDElement;

class PassHUDButton : public engine::Behaviour {
 public:
  static constexpr const char* kFaceObject = "PassButtonFace";
  static constexpr const char* kEndedText = "Ended";
  static constexpr const char* kNotValidLog = "Pass is not valid";
  static constexpr const char* kStartFailedLog = "Failed to start pass";
  static constexpr long kTimerFrames = 15;

  engine::Ref<CityHUDElement> HUDElement;
  bool PassIsActive = false;
  // The face: DetailsContainer and DetailsText (time left), Exclamation.
  engine::Ref<ButtonTemplate> Template;
  // The part that goes away while the button is not in use; it takes taps.
  engine::Ref<engine::GameObject> Button;

  // Fills the HUD's pass slot (an element the city made) with the button.
  static PassHUDButton* Build(engine::GameObject* slot);

  void Refresh();
  void Clicked();
  std::string getTimeLeft(const std::string& separator = " ");

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
