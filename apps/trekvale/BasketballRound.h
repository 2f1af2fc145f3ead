#pragma once
// Autoplay's basketball job, once the dart job is done: it takes the held
// basketball job from its place in the city (a pre-job screen the city
// opened for it is taken as it is, another job's closed), starts it, taps
// the intro's start and throws the ball straight up, throw after throw,
// until the minute is up, telling each basket; then the end popup's finish, the post-job
// results with the salary the backend saved, and the tap to continue. No
// held basketball job is told and not played.
#include <cstdint>
#include <ostream>
#include <string>

#include "Round.h"
#include "engine/GameObject.h"

namespace trekvale {

enum class BasketballStep { TapPlace, PreJob, Intro, Play, Results, Continue, Coins, Done, Failed };

class BasketballRound : public Round<BasketballRound, BasketballStep> {
 public:
  static constexpr const char* kPrefix = "Basketball: ";
  static constexpr const char* kScene = "BasketballGame";
  // Game seconds the city has to show the place, the game to load, and the
  // results to be saved.
  static constexpr double kPlaceSeconds = 5;
  static constexpr double kLoadSeconds = 30;
  static constexpr double kResultsSeconds = 30;
  // Game seconds the coins have after the results closed to reach their
  // total.
  static constexpr double kCoinsSettleSeconds = 1;
  // The finger's way up from the ball: past the release distance in one
  // frame, straight.
  static constexpr float kThrowRise = 1.5f;

  explicit BasketballRound(std::ostream& out) : Round(out, kPrefix, BasketballStep::TapPlace) {}

  bool Update();
  // ok(): the job was played to the results and the tap to continue, or
  // none was held.
  std::string Summary() const;
  std::string StepName() const;

  // The city's held basketball job place, when it is shown.
  static engine::GameObject* Place();

 private:
  using Step = BasketballStep;
  // One step of a throw at a time while play is open.
  void Throw();

  enum class Hand { Free, Pressed, Moved };
  Hand hand_ = Hand::Free;
  engine::Vector2 finger_{0, 0};
  int throws_ = 0;
  int baskets_ = 0;
  int earnedBefore_ = 0;
  bool inAir_ = false;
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
