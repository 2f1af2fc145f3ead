#pragma once
// The job newspaper; for now the replay its video job unlocks.
#include <cstdint>

#include "engine/Behaviour.h"

namespace game {

class NewspaperPopup : public engine::Behaviour {
 public:
  // The open screen, or null.
  static NewspaperPopup* Instance();
  // The newspaper's video job.
  int64_t videoJobId = 0;

  void Awake() override;
  // Lets the video job be played again today.
  void UnlockedJob();
};

}  // namespace game
