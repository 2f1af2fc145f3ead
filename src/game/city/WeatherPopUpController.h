#pragma once
// The city's weather popup: the weather and the time of day, and by day
// the button that ends the day early. The references are the popup's
// layout; its builder arranges them for the day and weather it opens in.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class WeatherPopUpNightButton;

class WeatherPopUpController : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "WeatherPopUpScene";
  static constexpr const char* kDayTitleTerm = "WeatherPopup/DAY_TITLE";
  static constexpr const char* kNightTitleTerm = "WeatherPopup/NIGHT_TITLE";
  static constexpr const char* kNightButtonTerm = "WeatherPopup/GO_TO_NIGHT";
  static constexpr const char* kNightButtonObject = "NightButton";
  static constexpr const char* kCloseButtonObject = "CloseButton";

  engine::Ref<engine::GameObject> DayContainer;
  engine::Ref<engine::GameObject> NightContainer;
  engine::Ref<WeatherPopUpNightButton> popupNightButton;
  engine::Ref<engine::GameObject> SunObject;
  engine::Ref<engine::GameObject> CloudObject;
  engine::Ref<engine::GameObject> RainObject;
  engine::Ref<engine::GameObject> SnowObject;

  // The popup scene's objects, laid out for the session's day or night and
  // weather.
  static engine::GameObject* BuildScene();
};

}  // namespace game
