#pragma once
// One of the slingshot's two bands: a line from its end on the fork to the
// pouch.
#include "engine/Behaviour.h"
#include "engine/LineRenderer.h"

namespace game {

class SlingshotLinerenderer : public engine::Behaviour {
 public:
  engine::Ref<engine::LineRenderer> liner;
  engine::Ref<engine::Transform> bag;

  void Update() override;
};

}  // namespace game
