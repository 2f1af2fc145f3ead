#pragma once
// The hint finger on the retry-ticket button, until the player has used a
// ticket once on this device.
#include "game/quiz/QuestionImageFingerScript.h"

namespace game {

class GameTicketFinger : public HintFinger {
 public:
  static constexpr const char* kSeenKey = "USED_GAME_TICKET";

 protected:
  const char* SeenKey() const override { return kSeenKey; }
};

}  // namespace game
