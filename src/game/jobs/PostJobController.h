#pragma once
// The post-job result popup; for now its shown earnings and the
// extra-salary video.
#include <cstdint>

#include "engine/Behaviour.h"

namespace game {

class PostJobController : public engine::Behaviour {
 public:
  // The open screen, or null.
  static PostJobController* Instance();
  // The +25 % salary boost that goes with the next job result.
  static bool& VideoExtraBoost();

  int64_t earnings = 0;
  bool videoBoostShown = true;

  void Awake() override;
  // Adds a quarter of the shown earnings (half to even) and pays it.
  void WatchedVideo();
};

}  // namespace game
