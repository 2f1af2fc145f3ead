#pragma once
// Autoplay's locksmith job: it takes the held locksmith job from its place
// in the city (a pre-job screen the city opened for it is taken as it is,
// another job's closed), starts it, taps the intro's start and taps the lock
// whenever the dot is about to be green over the pin, once a pass, until
// the time is up; then the end popup's finish, the post-job results with
// the salary the backend saved, and the tap to continue. No held locksmith
// job, or a city at night, where held jobs have no place, is told and not
// played.
#include <cstdint>
#include <ostream>
#include <string>

#include "Round.h"
#include "engine/GameObject.h"

namespace trekvale {

enum class LocksmithStep { TapPlace, PreJob, Intro, Play, Results, Continue, Coins, Done, Failed };

class LocksmithRound : public Round<LocksmithRound, LocksmithStep> {
 public:
  static constexpr const char* kPrefix = "Locksmith: ";
  static constexpr const char* kScene = "LocksmithGame";
  // Game seconds the city has to show the place, the game to load, and the
  // results to be saved.
  static constexpr double kPlaceSeconds = 5;
  static constexpr double kLoadSeconds = 30;
  static constexpr double kResultsSeconds = 30;
  // Game seconds the coins have after the results closed to reach their
  // total.
  static constexpr double kCoinsSettleSeconds = 1;
  // Degrees of the overlap the dot must be inside of when the tap is
  // read, so that a frame longer than the last one still finds it green.
  static constexpr float kTapSlack = 3;

  explicit LocksmithRound(std::ostream& out) : Round(out, kPrefix, LocksmithStep::TapPlace) {}

  bool Update();
  // ok(): the job was played to the results and the tap to continue, or
  // none was held (or none shown by night).
  std::string Summary() const;
  std::string StepName() const;

  // The city's held locksmith job place, when it is shown.
  static engine::GameObject* Place();

 private:
  using Step = LocksmithStep;
  // Looks at the lock once a frame while play is open, tapping when the
  // dot will be over the pin, and tells what the last tap did.
  void Pick();

  int taps_ = 0;
  int hits_ = 0;
  int misses_ = 0;
  // A tap went out last frame with the salary at this amount; -1 for none.
  int earnedBefore_ = -1;
  // After a tap the dot must turn white before the next.
  bool waitWhite_ = false;
  float pinBefore_ = -1;
  bool startTapped_ = false;
  bool introTapped_ = false;
  bool finishTapped_ = false;
  double preJobSeenAt_ = -1;
  int64_t coinsBefore_ = 0;
  int64_t earned_ = -1;
  std::string jobName_;
  std::string played_;
};

}  // namespace trekvale
