#pragma once
// The warning beside the city's energy counter that today's weather costs
// extra energy because the player lacks its protective item; a tap on the
// symbol offers that item.
#include <cstdint>

#include "engine/Behaviour.h"

namespace game {

class EnergyWeatherSymbol : public engine::Behaviour {
 public:
  // The protective items of the sun, rain and snow.
  static constexpr int64_t kSunItem = 17;
  static constexpr int64_t kRainItem = 3;
  static constexpr int64_t kSnowItem = 15;

  int64_t ItemId = 0;

  void Awake() override;
  void Clicked();
};

class EnergyWeatherSymbols : public engine::Behaviour {
 public:
  engine::Ref<EnergyWeatherSymbol> SunSymbol;
  engine::Ref<EnergyWeatherSymbol> RainSymbol;
  engine::Ref<EnergyWeatherSymbol> SnowSymbol;

  void Start() override;
  // Shows the symbol of the current weather when its item is not owned;
  // none for clouds.
  void Refresh();
};

}  // namespace game
