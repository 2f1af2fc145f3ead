#include "game/city/WeatherScript.h"

namespace game {

WeatherScript* WeatherScript::Instance() { return nullptr; }
void WeatherScript::SetWeather(const std::string&, int64_t, float) {}

}  // namespace game
