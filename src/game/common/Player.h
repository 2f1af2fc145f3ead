#pragma once
// The session record every scene reads: where the player is, the guide, the
// language, day or night, the weather. Memory only; it starts fresh with
// each run (each world).
#include <cstdint>
#include <optional>
#include <string>

namespace game {

enum class DayTime { Day = 0, Night = 1, NONE = 2 };
enum class WeatherTypes { Sun = 1, Rain = 2, Snow = 3, Cloud = 4 };

struct PlayerRecord {
  int64_t currentCityId = 0;
  std::optional<std::string> currentCitySceneName;
  std::optional<std::string> currentCityName;
  std::optional<std::string> currentCountryName;
  std::optional<std::string> CityCharacterName;
  std::optional<std::string> CityCharacterImageUrl;
  float CityCharacterPivotX = 0;
  float CityCharacterPivotY = 0;
  std::optional<std::string> Name;
  std::string language;  // set from the localisation library at start
  std::string languageLong;
  DayTime timeStatus = DayTime::NONE;
  WeatherTypes weather = WeatherTypes::Sun;
  float weatherEnergyFactor = 1;
  bool HasSunItem = false;
  bool HasRainItem = false;
  bool HasSnowItem = false;
  bool hasShownEnergyLowPopUp = true;
  bool isLoadingNewSceneASync = false;
};

class Player {
 public:
  static PlayerRecord& Data();
  // 1 when the player owns the item against the current weather, else the
  // stored factor.
  static float WeatherEnergyFactor();
  static void SetWeatherEnergyFactor(float factor);
  // Switches the session language and the bundle variants that go with it.
  static void SetLanguage(const std::string& lang);
};

}  // namespace game
