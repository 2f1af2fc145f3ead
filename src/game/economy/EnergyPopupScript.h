#pragma once
// The energy overview popup (scene "EnergyPopup") of the mode without
// time-based energy: the weather forecast of the coming days, the three
// weather-protection items and the items that raise the maximum energy,
// with a bar of how much of that raise the player owns. It stays hidden
// until "get_energy_popup.php" has answered, destroys itself when the
// answer is unusable, and loads again when an item was bought from it.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/economy/EnergyPopupItemButton.h"

namespace game {

class EnergyPopupScript : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "EnergyPopup";
  static constexpr const char* kEnergyPopupScript = "get_energy_popup.php";
  static constexpr const char* kItemBoughtResult = "item_bought";
  static constexpr int64_t kSunItem = 17;
  static constexpr int64_t kSnowItem = 15;
  static constexpr int64_t kRainItem = 3;
  static constexpr const char* kSunTerm = "Energy popup/ENERGY_POPUP_WEATHER_SUN";
  static constexpr const char* kSunProtectedTerm =
      "Energy popup/ENERGY_POPUP_WEATHER_SUN_PROTECTED";
  static constexpr const char* kSnowTerm = "Energy popup/ENERGY_POPUP_WEATHER_SNOW";
  static constexpr const char* kSnowProtectedTerm =
      "Energy popup/ENERGY_POPUP_WEATHER_SNOW_PROTECTED";
  static constexpr const char* kRainTerm = "Energy popup/ENERGY_POPUP_WEATHER_RAIN";
  static constexpr const char* kRainProtectedTerm =
      "Energy popup/ENERGY_POPUP_WEATHER_RAIN_PROTECTED";
  static constexpr const char* kMaxEnergyTerm =
      "Energy popup/ENERGY_POPUP_MAX_ENERGY_INCREASE_TEXT";
  // The bar's y scale runs from kBarMin to kBarMin + kBarLength.
  static constexpr float kBarLength = 13.799f;
  static constexpr float kBarMin = 0.001f;
  static constexpr float kBarSeconds = 1;
  static constexpr float kForecastZ = -0.1f;
  static constexpr int kForecastDays = 5;
  static constexpr int kMaxItemButtons = 4;

  engine::Ref<engine::GameObject> Content;
  engine::Prefab CloudForecast;
  engine::Prefab SunForecast;
  engine::Prefab RainForecast;
  engine::Prefab SnowForecast;
  // One slot a coming day, the first for the first entry of the forecast.
  std::vector<engine::Ref<engine::Transform>> WeatherForecasts;
  engine::Ref<EnergyPopupItemButton> SunEnergyItemButton;
  engine::Ref<EnergyPopupItemButton> RainEnergyItemButton;
  engine::Ref<EnergyPopupItemButton> SnowEnergyItemButton;
  engine::Ref<engine::TextLabel> SunText;
  engine::Ref<engine::TextLabel> RainText;
  engine::Ref<engine::TextLabel> SnowText;
  std::vector<engine::Ref<EnergyPopupItemButton>> MaxEnergyItemButtons;
  engine::Ref<engine::GameObject> ProgressBarContainer;
  engine::Ref<engine::GameObject> ProgressBar;
  engine::Ref<engine::TextLabel> ProgressBarText;

  // The bar's y scale for owned of total raise.
  static float BarScale(int64_t owned, int64_t total);
  // The popup's scene (registered under kSceneName).
  static void BuildScene();

  void Awake() override;
  void Start() override;
  // Sent by the popup stack when the popup is on top again.
  void RefreshPopup();

 private:
  void Load();
  void Render(const Json& data);
  void Fail(const char* why);
};

}  // namespace game
