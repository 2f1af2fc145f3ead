#pragma once
// The fast-forward button of a result popup: the first use ever runs the
// reveal three times as fast, every later one five times; then it goes.
#include "engine/Behaviour.h"

namespace game {

class PostJobFastForward : public engine::Behaviour {
 public:
  static constexpr const char* kUsedPref = "FAST_FORWARD_POST_JOB";
  static constexpr double kFirstSpeed = 3;
  static constexpr double kSpeed = 5;

  void Awake() override;
  void Clicked();
};

}  // namespace game
