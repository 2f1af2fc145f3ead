#pragma once
// The steps autoplay's rounds take with a job held from a place in the
// city: its pre-job screen's start, the results the backend saved, the tap
// to continue and the coins once they have settled.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "Round.h"
#include "Shown.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "game/jobs/Job.h"
#include "game/jobs/PreJobController.h"
#include "game/jobs/PreJobStartButton.h"

namespace trekvale {

// The results are up, or the totals are loading.
bool ResultsOrLoading();
// The pre-job screen's start, when a pre-job screen is up.
engine::GameObject* PreJobStart();

// Taps the results to continue until they are done with, again after a
// while should a tap not reach them; when `besidePreJob`, a pre-job screen
// the city opens over them is closed first with a tap beside it.
class TapToContinue : public engine::Wait {
 public:
  explicit TapToContinue(bool besidePreJob) : besidePreJob_(besidePreJob) {}
  bool Ready(engine::WaitPhase phase) override;
  std::string Describe() const override { return "waits to tap the results to continue"; }

 private:
  bool besidePreJob_;
  double seenAt_ = -1;
};

class JobRound : public Round {
 public:
  // Game seconds a job's game has to load and its results to be saved.
  static constexpr double kLoadSeconds = 30;
  static constexpr double kResultsSeconds = 30;
  // Game seconds the coins have after the results closed to reach their
  // total.
  static constexpr double kCoinsSettleSeconds = 1;

 protected:
  using Round::Round;

  // Taps the start of the job's pre-job screen (the job `isTheJob` takes),
  // again after a while, until `begun` holds; nothing then, else why not:
  // `notBegun` past the load time, or the other job the screen shows.
  template <class Begun, class IsTheJob>
  engine::Task<std::string> StartFromPreJob(Begun& begun, IsTheJob& isTheJob,
                                            const char* notBegun) {
    const double from = engine::Time::time();
    auto other = [&isTheJob] {
      game::PreJobController* pre = Shown<game::PreJobController>();
      return pre && pre->Job_ && !isTheJob(*pre);
    };
    auto start = [&isTheJob]() -> engine::GameObject* {
      game::PreJobController* pre = Shown<game::PreJobController>();
      return pre && pre->Job_ && isTheJob(*pre) ? PreJobStart() : nullptr;
    };
    for (bool tapped = false;;) {
      const double left = kLoadSeconds - (engine::Time::time() - from);
      const size_t first = co_await engine::WhenAny(
          engine::WaitUntil(begun), engine::WaitUntil(other),
          TapWhenSeen("the pre-job screen's start", start), engine::WaitForSeconds(left));
      switch (first) {
        case 0:
          co_return std::string();
        case 1:
          co_return "the place opened " +
              Shown<game::PreJobController>()->Job_->JobName.value_or("another job");
        case 2:
          if (!tapped) Say("the pre-job screen shows " + jobName_ + "; tapped its start");
          tapped = true;
          break;
        default:
          co_return std::string(notBegun);
      }
    }
  }
  // Waits for the results the backend saved; their earnings, or nothing
  // when they closed or did not come (`why` says which).
  engine::Task<int64_t> SavedEarnings(std::string* why);
  // Taps to continue and counts the coins once they settled; the coins.
  engine::Task<int64_t> ContinueToTheCoins(bool besidePreJob);

  std::string jobName_;
  int64_t coinsBefore_ = 0;
};

}  // namespace trekvale
