#pragma once
// The sight state that the sights manager puts on a sight's place.
#include "engine/Behaviour.h"

namespace game {

enum class SightPinPointStatus { Unlocked = 0, Completed = 1, Locked = 2 };

class SightSeeingPinPoint : public engine::Behaviour {
 public:
  SightPinPointStatus Status = SightPinPointStatus::Unlocked;
};

// The state of the sight whose popup opened last, which outlives the popup:
// the place's tap writes the status, the popup whether the sight was
// completed before, and the quiz and the result read them. The sight popup
// (SouvenirPopupScript) carries these under its own name.
class SightPopupState {
 public:
  static SightPinPointStatus& SouvenirStatus();
  // The open sight was completed before this play.
  static bool& AlreadyCompleted();
};

}  // namespace game
