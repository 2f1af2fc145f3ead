/*
 * Handles the end of a held job: waiting for saved results, tapping them away and reading the
 * coins. SavedEarnings has to run before ContinueToTheCoins, because it reads from the results
 * screen that the tap dismisses. Each wait looks the screen up again, as it may close in between.
 */
#include "JobRound.h"

#include "game/common/AlphaScript.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/PostJobController.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {

bool ResultsOrLoading() {
  game::PostJobController* post = game::PostJobController::Instance();
  return (post && Up(post->gameObject())) || game::CurrencyManager::Loading();
}

engine::GameObject* PreJobStart() {
  auto* start = engine::FindObjectOfType<game::PreJobStartButton>();
  return start ? start->gameObject() : nullptr;
}

bool TapToContinue::Ready(engine::WaitPhase /*phase*/) {
  game::PostJobController* post = game::PostJobController::Instance();
  // No results screen, or one that has ended, finishes the wait.
  if (!post || post->ended) return true;
  // The city, back by day, may open a held job's pre-job screen over the
  // results.
  if (besidePreJob_ && Shown<game::PreJobController>()) {
    game::PopupsManager* popups = game::PopupsManager::Existing();
    if (popups && popups->Background &&
        TapOnScreenWhenSeen(popups->Background->gameObject(), seenAt_))
      seenAt_ = -1;
    return false;
  }
  // Resetting seenAt_ after a tap starts the timing afresh, so a tap that had no effect is
  // followed by another.
  if (TapOnScreenWhenSeen(post->gameObject(), seenAt_)) seenAt_ = -1;
  return false;
}

engine::Task<int64_t> JobRound::SavedEarnings(std::string* why) {
  auto saved = [] {
    game::PostJobController* post = game::PostJobController::Instance();
    // A closed screen also ends the wait, instead of using up the whole timeout; the check below
    // tells the two apart.
    return !post || Up(post->TapToContinue.get());
  };
  const bool late = co_await engine::WithTimeout(engine::WaitUntil(saved), kResultsSeconds);
  game::PostJobController* post = game::PostJobController::Instance();
  if (!post || late) {
    *why = post ? "the results were not saved" : "the results closed";
    co_return -1;
  }
  co_return post->earnings;
}

engine::Task<int64_t> JobRound::ContinueToTheCoins(bool besidePreJob) {
  Step("tapping to continue");
  co_await TapToContinue(besidePreJob);
  Say("tapped to continue");
  Step("counting the coins");
  co_await WaitCalm(ResultsOrLoading, kCoinsSettleSeconds);
  co_return game::CurrencyManager::Coins();
}

}  // namespace trekvale
