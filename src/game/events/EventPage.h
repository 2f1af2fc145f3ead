#pragma once
// A city event's page. So far only the flag other screens check: a page is
// on screen.
#include "engine/Behaviour.h"

namespace game {

class EventPage : public engine::Behaviour {
 public:
  static bool& Showing();
};

}  // namespace game
