#pragma once
// Autoplay's locksmith job: the held locksmith job played from its place in
// the city (HeldJobRound), tapping the lock whenever the dot is about to be
// green over the pin, once a pass, until the time is up. A city at night,
// where held jobs have no place, is told and not played.
#include <ostream>
#include <string>

#include "HeldJobRound.h"

namespace trekvale {

class LocksmithRound : public HeldJobRound {
 public:
  static constexpr const char* kPrefix = "Locksmith: ";
  static constexpr const char* kScene = "LocksmithGame";
  // Degrees of the overlap the dot must be inside of when the tap is
  // read, so that a frame longer than the last one still finds it green.
  static constexpr float kTapSlack = 3;

  explicit LocksmithRound(std::ostream& out);

 protected:
  // Looks at the lock once a frame, tapping when the dot will be over the
  // pin, and tells what the last tap did.
  void Play() override;
  std::string EndTally() const override;
  std::string PlayedTally() const override;

 private:
  int taps_ = 0;
  int hits_ = 0;
  int misses_ = 0;
  // A tap went out last frame with the salary at this amount; -1 for none.
  int earnedBefore_ = -1;
  // After a tap the dot must turn white before the next.
  bool waitWhite_ = false;
  float pinBefore_ = -1;
};

}  // namespace trekvale
