#pragma once
// Centres a group horizontally on the union of its renderers, again each
// time its world scale changes.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

namespace game {

class AlignXToCenterRenderers : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> Renderers;
  engine::Vector3 lastLossyScale{0, 0, 0};

  void Update() override;
};

}  // namespace game
