#pragma once
// A vehicle of the city traffic: its template's sprite renderer and the
// four pictures of the directions it can drive in. The traffic controller
// shows one picture at a time on a child of the vehicle.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace game {

class TrafficVehicleScript : public engine::Behaviour {
 public:
  // The direction children, in the order they are added.
  static constexpr const char* kUpRight = "UpRight";
  static constexpr const char* kDownRight = "DownRight";
  static constexpr const char* kDownLeft = "DownLeft";
  static constexpr const char* kUpLeft = "UpLeft";
  static constexpr const char* kDirections[4] = {kUpRight, kDownRight, kDownLeft, kUpLeft};

  std::shared_ptr<engine::Sprite> UpRight;
  std::shared_ptr<engine::Sprite> DownRight;
  std::shared_ptr<engine::Sprite> DownLeft;
  std::shared_ptr<engine::Sprite> UpLeft;

  // The picture of a direction child's name; none for another name.
  std::shared_ptr<engine::Sprite> Picture(const std::string& direction) const;
};

}  // namespace game
