#pragma once
// The city's parts for the evening: the celebration overlay, the night's
// owl, and the weather display that opens the weather popup, from where
// the player may end the day early.
#include "engine/GameObject.h"

namespace game {

class CityHUD;

struct CityNightParts {
  static constexpr const char* kWeatherDisplayObject = "WeatherDisplay";
  static constexpr const char* kFireworksBackground = "FireworksBackground";
  static constexpr const char* kFanfareObject = "Fanfare";
  static constexpr const char* kBurstSoundObject = "FireworksSound";
  static constexpr const char* kOwlObject = "Owl";
  static constexpr const char* kFireworkPrefix = "Firework";
  static constexpr int kFireworkTemplates = 4;
  static constexpr int kFireworksPerShow = 12;

  // Under the city's root; the music must be built already.
  static void Build(engine::GameObject* root, CityHUD* hud);
};

}  // namespace game
