#pragma once
// The sleep-on-street popup; for now the sleep a video starts.
#include "engine/Behaviour.h"

namespace game {

class SleepOnStreetController : public engine::Behaviour {
 public:
  // The open screen, or null.
  static SleepOnStreetController* Instance();
  bool sleeping = false;

  void Awake() override;
  // Starts the sleep as the button would; once.
  void WatchedVideo();
};

}  // namespace game
