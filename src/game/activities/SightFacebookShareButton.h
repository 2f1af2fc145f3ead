#pragma once
// The shown photo's share button: it only writes a line to the log;
// nothing is shared.
#include "engine/Behaviour.h"

namespace game {

class SightFacebookShareButton : public engine::Behaviour {
 public:
  static constexpr const char* kSharedLog = "Facebook shared: ";

  bool isActive = true;

  void Update() override;
};

}  // namespace game
