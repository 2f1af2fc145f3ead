#pragma once
// A development aid for recording frame sequences: game time advances a
// fixed step per frame, and the sequence's folder is made ready. It writes
// no frames itself.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class RecordGame : public engine::Behaviour {
 public:
  // Made under the temporary cache folder.
  std::string folder = "globeSequence_01";
  int frameRate = 25;

  void Start() override;
};

}  // namespace game
