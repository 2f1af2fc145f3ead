#pragma once
// The sight state that the sights manager puts on a sight's place.
#include "engine/Behaviour.h"

namespace game {

enum class SightPinPointStatus { Unlocked = 0, Completed = 1, Locked = 2 };

class SightSeeingPinPoint : public engine::Behaviour {
 public:
  SightPinPointStatus Status = SightPinPointStatus::Unlocked;
};

// The state of the sight whose popup opens next.
class SouvenirPopupScript {
 public:
  static SightPinPointStatus& SouvenirStatus();
  // The sight's souvenir was earned before.
  static bool AlreadyCompleted();
};

}  // namespace game
