#include "game/city/CityPlaces.h"

namespace game {

void CityPlaces::Build(engine::GameObject*, int) {}

}  // namespace game
