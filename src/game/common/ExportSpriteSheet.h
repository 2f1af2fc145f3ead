#pragma once
// A content-making aid that writes a sprite sheet out; on this platform its
// hooks do nothing.
#include "engine/Behaviour.h"

namespace game {

class ExportSpriteSheet : public engine::Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace game
