#pragma once
// Static helpers shared by scene components.
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/ui/VelocityDirection.h"

namespace game {

class Functions {
 public:
  // Compared at the velocity's own (float) precision, so that a velocity
  // of exactly 0.05 sideways still counts as straight up or down.
  static constexpr float kSideways = 0.05f;

  // Up or down by the sign of y (0 counts as down), to the left or right
  // once x passes the sideways limit.
  static VelocityDirection GetVelocityDirection(const engine::Vector2& velocity);

  // The first object of that name in the active roots of the loaded
  // scenes, depth first, parents before children. Children are searched
  // whether or not they are active. Null when there is none.
  static engine::GameObject* ObjectHardFind(const std::string& name);
  // One step of that search: the item itself when index is 0, then its
  // children from that index on, each searched whole.
  static engine::GameObject* ObjectHardFind(engine::GameObject* item, const std::string& name,
                                            int index);
};

}  // namespace game
