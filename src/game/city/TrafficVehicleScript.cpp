/*
 * Finds a direction's sprite by comparing the name as text; a picture never set comes back null,
 * like an unknown name.
 */
#include "game/city/TrafficVehicleScript.h"

namespace game {

std::shared_ptr<engine::Sprite> TrafficVehicleScript::Picture(const std::string& direction) const {
  if (direction == kUpRight) return UpRight;
  if (direction == kDownRight) return DownRight;
  if (direction == kDownLeft) return DownLeft;
  if (direction == kUpLeft) return UpLeft;
  return nullptr;
}

}  // namespace game
