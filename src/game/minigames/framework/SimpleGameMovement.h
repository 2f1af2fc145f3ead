#pragma once
// The kit's movement: the object's x and y from `from`'s to `to`'s world
// position, its own z kept. "Move" starts it once more.
#include "game/minigames/framework/SimpleGameMotion.h"

namespace game {

class SimpleGameMovement : public SimpleGameMotion {
 public:
  void Move() { Run(); }
  void Awake() override { Handle("Move", &SimpleGameMovement::Move); }

 protected:
  engine::Vector3 Read(const engine::Transform& end) const override {
    const engine::Vector3 p = end.position();
    return {p.x, p.y, transform()->position().z};
  }
  void Apply(engine::Vector3 value) override {
    transform()->set_position({value.x, value.y, transform()->position().z});
  }
  bool LinearMovesZ() const override { return false; }
};

}  // namespace game
