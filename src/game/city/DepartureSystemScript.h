#pragma once
// The departure board of a city scene. For now it is only the object the
// job quiz hides while it is open; a city scene may have none.
#include "engine/Behaviour.h"

namespace game {

class DepartureSystemScript : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "DepartureSystem";
};

}  // namespace game
