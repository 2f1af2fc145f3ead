/*
 * Plays one held job from the city to its payout. Steps() runs the stages in order: TakeThePlace()
 * reaches the job, StartFromPreJob() begins the game, PlayTheGame() plays it to the end popup and
 * back to the city, and the saved earnings and coins are read last. job_ supplies what differs
 * between jobs, such as the scene that identifies one and the game() and playOpen() checks. Waits
 * that may end in several ways go through WhenAny(), which yields the index of the argument that
 * finished first, so the numbers tested after it follow the argument order.
 */
#include "HeldJobRound.h"

#include "FindPlace.h"
#include "Shown.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/common/AlphaScript.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/Job.h"
#include "game/jobs/JobsManager.h"
#include "game/jobs/PostJobController.h"
#include "game/jobs/PreJobController.h"
#include "game/jobs/PreJobStartButton.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {

// A job is known by its scene: a shown JOB_GAME place counts only if the job its ObjectId leads to
// has job_.scene as its SceneName.
engine::GameObject* HeldJobRound::Place() const {
  return FindPlace([this](game::PinPointScript& place) {
    if (place.PinpointType != game::PinPointTypes::JOB_GAME || !place.IsShown()) return false;
    const game::Job* job = game::JobsManager::GetJob(place.ObjectId);
    return job && job->SceneName == job_.scene;
  });
}

bool HeldJobRound::IsTheJob(const game::PreJobController& pre) const {
  return pre.Job_ && pre.Job_->SceneName == job_.scene;
}

// why_ serves two ends: the reason no job was played while ok(), and the failure otherwise.
// played_ is set only at the end of Steps(), so a round that broke off reads as not played.
std::string HeldJobRound::Summary() const {
  std::string s = std::string(job_.name) + " job ";
  if (!played_.empty())
    s += played_;
  else if (ok())
    s += "not played (" + why_ + ")";
  else
    s += "not played";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

// Yields true once this job's pre-job screen is up or its place was tapped, with coinsBefore_ and
// jobName_ filled; yields false, with the reason in why_, when there is no job to play.
engine::Task<bool> HeldJobRound::TakeThePlace() {
  const std::string job = job_.name;
  auto own = [this] {
    game::PreJobController* pre = Shown<game::PreJobController>();
    return pre && IsTheJob(*pre);
  };
  // Aims at the popups' background, and only while another job's pre-job screen shows; this job's
  // own screen gives no target, so it is not closed.
  auto beside = [this]() -> engine::GameObject* {
    game::PreJobController* pre = Shown<game::PreJobController>();
    game::PopupsManager* popups = game::PopupsManager::Existing();
    return pre && !IsTheJob(*pre) && popups && popups->Background ? popups->Background->gameObject()
                                                                  : nullptr;
  };
  auto place = [this] { return Place(); };
  for (;;) {
    // The city, back from the job before, may have opened a held job's
    // pre-job screen: this job's is taken as it is, another's closed.
    const size_t first = co_await engine::WhenAny(engine::WaitUntil(own),
                                                  TapWhenSeen("beside the pre-job screen", beside),
                                                  WaitCalm(PopupOrLoading, 0));
    if (first == 0) {
      coinsBefore_ = game::CurrencyManager::Coins();
      jobName_ = Shown<game::PreJobController>()->Job_->JobName.value_or("?");
      Say("the city opened the " + job + " job's pre-job screen: " + jobName_);
      co_return true;
    }
    if (first == 1) {
      Say("closed the pre-job screen the city opened");
      continue;
    }
    if (job_.tellsNight && game::Player::Data().timeStatus == game::DayTime::Night) {
      why_ = "night in " + game::Player::Data().currentCityName.value_or("the city") +
             ", and held jobs have no place by night";
      Say("no " + job + " job to play: " + why_);
      co_return false;
    }
    // Anything that comes up meanwhile is looked at again.
    const size_t came = co_await engine::WhenAny(TapOnceUp("the place", place, kPlaceSeconds),
                                                 engine::WaitUntil(PopupOrLoading));
    if (came != 0) continue;
    // WhenAny() hands back only an index, so the place is looked up again; null is read as no job
    // held.
    engine::GameObject* tapped = Place();
    if (!tapped) {
      why_ = "none held";
      Say("no " + job + " job to play: " + why_);
      co_return false;
    }
    coinsBefore_ = game::CurrencyManager::Coins();
    const game::Job* held =
        game::JobsManager::GetJob(tapped->GetComponent<game::PinPointScript>()->ObjectId);
    jobName_ = held && held->JobName ? *held->JobName : "?";
    Say("tapped the " + job + " job's place: " + jobName_);
    co_return true;
  }
}

// Yields an empty string when the city is back after the game, else the reason it broke off.
engine::Task<std::string> HeldJobRound::PlayTheGame() {
  Step("starting the game from its intro");
  auto gone = [this] { return job_.game() == nullptr; };
  auto open = [this] { return job_.playOpen(); };
  auto start = []() -> engine::GameObject* {
    auto* start = engine::FindObjectOfType<game::MiniGameStartButton>();
    return start ? start->gameObject() : nullptr;
  };
  // Loading, the intro and repeated taps share one kLoadSeconds: each pass waits only for what is
  // left of it, so taps cannot stretch the limit.
  const double from = engine::Time::time();
  for (bool tapped = false;;) {
    const size_t first = co_await engine::WhenAny(
        engine::WaitUntil(gone), engine::WaitUntil(open), TapWhenSeen("the intro's start", start),
        engine::WaitForSeconds(kLoadSeconds - (engine::Time::time() - from)));
    if (first == 0) co_return std::string("the game's scene went");
    if (first == 1) break;
    if (first == 3) co_return std::string("play did not open");
    if (!tapped) Say("the intro shows " + job_.game()->JobName + "; tapped its start");
    tapped = true;
  }

  Step(job_.playing);
  auto ended = [] {
    game::MiniGameEndedPopup* popup = game::MiniGameEndedPopup::Instance();
    return popup && Up(popup->gameObject());
  };
  // After each frame, as a player looks at what the frame showed.
  while (!ended()) {
    Play();
    // Gives control back to the engine; without it the loop would spin and the game could not move
    // on to its end.
    co_await engine::WaitForEndOfFrame{};
  }
  auto finish = [&ended]() -> engine::GameObject* {
    auto* finish = engine::FindObjectOfType<game::MiniGameEndedFinishButtonScript>();
    return ended() && finish ? finish->gameObject() : nullptr;
  };
  co_await TapWhenSeen("the end popup's finish", finish);
  game::MiniGameEndedPopup* popup = game::MiniGameEndedPopup::Instance();
  Say("the end popup: earned " + std::to_string(popup->Earned) + " in " + EndTally() +
      "; diploma " + (popup->Success ? "earned" : "not earned") + "; tapped finish");
  // Again after a while, should the tap not have reached it.
  auto back = [] { return game::PostJobController::Instance() != nullptr; };
  // Each tap starts a new pass with a full kLoadSeconds; a pass that sees neither the city nor a
  // tap ends the wait.
  for (;;) {
    const size_t first = co_await engine::WhenAny(engine::WaitUntil(back),
                                                  TapWhenSeen("the end popup's finish", finish),
                                                  engine::WaitForSeconds(kLoadSeconds));
    if (first == 0) co_return std::string();
    if (first == 2) co_return std::string("the city did not come back");
  }
}

engine::Routine HeldJobRound::Steps() {
  const std::string job = job_.name;
  Step("tapping the " + job + " job's place");
  // Having no job to play is not a failure: TakeThePlace() has told its reason when it yields
  // false, so Fail() is not called.
  if (!(co_await TakeThePlace()).value_or(false)) co_return;

  Step("starting the " + job + " job");
  auto begun = [this] { return job_.game() != nullptr; };
  auto isTheJob = [this](const game::PreJobController& pre) { return IsTheJob(pre); };
  // Three outcomes: an empty string is success, a text is the reason for failing, and no value
  // means the task itself broke. Only success goes on to PlayTheGame(), whose result takes the
  // same form.
  std::optional<std::string> why =
      co_await StartFromPreJob(begun, isTheJob, "the game did not begin");
  if (why && why->empty()) {
    Say("the " + job + " game began");
    why = co_await PlayTheGame();
  }
  if (!why || !why->empty()) {
    Fail(why.value_or("the play broke"));
    co_return;
  }

  Step("waiting for the saved results");
  std::string notSaved;
  earned_ = (co_await SavedEarnings(&notSaved)).value_or(-1);
  if (!notSaved.empty()) {
    Fail(notSaved);
    co_return;
  }
  Say("earned " + std::to_string(earned_));

  const int64_t coins = (co_await ContinueToTheCoins(true)).value_or(0);
  played_ = jobName_ + " played, earned " + std::to_string(earned_) + " in " + PlayedTally() +
            ", coins " + std::to_string(coinsBefore_) + " -> " + std::to_string(coins);
  Say("coins before " + std::to_string(coinsBefore_) + ", after " + std::to_string(coins));
}

}  // namespace trekvale
