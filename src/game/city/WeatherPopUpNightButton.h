#pragma once
// The weather popup's button that ends the day early. The backend decides;
// the city learns of the night from the totals it reloads, and the popup
// goes once the backend has agreed. One tap per opening of the popup,
// unless the reply could not be used: then the error popup says so and the
// button takes another tap.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class WeatherPopUpNightButton : public engine::Behaviour {
 public:
  static constexpr const char* kGoToNightScript = "go_to_night.php";
  static constexpr float kCloseDelaySeconds = 0.02f;
  static constexpr const char* kRefusedLog = "The backend kept the day: no night now.";

  // The popup, removed once the night is granted.
  engine::Ref<engine::GameObject> objectToSetInactive;
  bool mayClick = true;

  void Awake() override;
  void Clicked();
};

}  // namespace game
