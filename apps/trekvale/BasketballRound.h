#pragma once
// Autoplay's basketball job, once the dart job is done: the held basketball
// job played from its place in the city (HeldJobRound), throwing the ball
// straight up, throw after throw, until the minute is up, telling each
// basket.
#include <ostream>
#include <string>

#include "HeldJobRound.h"
#include "engine/GameObject.h"

namespace trekvale {

class BasketballRound : public HeldJobRound {
 public:
  static constexpr const char* kPrefix = "Basketball: ";
  static constexpr const char* kScene = "BasketballGame";
  // The finger's way up from the ball: past the release distance in one
  // frame, straight.
  static constexpr float kThrowRise = 1.5f;

  explicit BasketballRound(std::ostream& out);

 protected:
  // One step of a throw at a time.
  void Play() override;
  std::string EndTally() const override;
  std::string PlayedTally() const override;

 private:
  enum class Hand { Free, Pressed, Moved };
  Hand hand_ = Hand::Free;
  engine::Vector2 finger_{0, 0};
  int throws_ = 0;
  int baskets_ = 0;
  int earnedBefore_ = 0;
  bool inAir_ = false;
};

}  // namespace trekvale
