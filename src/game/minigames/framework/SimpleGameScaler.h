#pragma once
// The kit's scaler: the object's local scale from `from`'s to `to`'s local
// scale (x, y and z for Linear; x and y along the curves for Curve).
// "Scale" starts it once more.
#include "game/minigames/framework/SimpleGameMotion.h"

namespace game {

class SimpleGameScaler : public SimpleGameMotion {
 public:
  void Scale() { Run(); }
  void Awake() override { Handle("Scale", &SimpleGameScaler::Scale); }

 protected:
  engine::Vector3 Read(const engine::Transform& end) const override { return end.localScale(); }
  void Apply(engine::Vector3 value) override { transform()->set_localScale(value); }
  bool LinearMovesZ() const override { return true; }
};

}  // namespace game
