#pragma once
// The selected-job card of the job wheel or the newspaper; for now what
// its two videos pay.
#include "engine/Behaviour.h"

namespace game {

class JobSpinnerSelectedJobOverlay : public engine::Behaviour {
 public:
  // The open screen, or null.
  static JobSpinnerSelectedJobOverlay* Instance();
  bool videoEarned = false;

  void Awake() override;
  // Closes the card so that the wheel can spin again.
  void GrantRespin();
  // Turns the salary boost on and shows the card's earned mark.
  void VideoEarnMoreEarned();
};

}  // namespace game
