#pragma once
// The passport's page of cities. Other screens name the city page it is to
// open on.
#include <cstdint>

namespace game {

class PassportTimeline {
 public:
  // The city page the passport opens on; 0 for none. Every city start
  // resets it.
  static int64_t& ForceCityId();
};

}  // namespace game
