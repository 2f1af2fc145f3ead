#pragma once
// A persistent holder object without further behaviour; a second copy
// removes itself.
#include "engine/Behaviour.h"

namespace game {

class KeepAliveWwwManager : public engine::Behaviour {
 public:
  // The registered instance, or null.
  static KeepAliveWwwManager* Instance();
  void Awake() override;
};

}  // namespace game
