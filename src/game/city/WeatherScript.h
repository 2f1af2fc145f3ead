#pragma once
// The city's day and night and the weather of the game day.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"

namespace game {

class WeatherScript : public engine::Behaviour {
 public:
  static WeatherScript* Instance();
  void SetWeather(const std::string& weather, int64_t weatherItem, float weatherFactor);
};

}  // namespace game
