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

bool HeldJobRound::TapBesidePreJob() {
  game::PopupsManager* popups = game::PopupsManager::Existing();
  if (!popups || !popups->Background ||
      !TapOnScreenWhenSeen(popups->Background->gameObject(), preJobSeenAt_))
    return false;
  preJobSeenAt_ = -1;
  return true;
}

std::string HeldJobRound::StepName() const {
  const std::string job = job_.name;
  switch (step_) {
    case Step::TapPlace:
      return "tapping the " + job + " job's place";
    case Step::PreJob:
      return "starting the " + job + " job";
    case Step::Intro:
      return "starting the game from its intro";
    case Step::Play:
      return job_.playing;
    case Step::Results:
      return "waiting for the saved results";
    case Step::Continue:
      return "tapping to continue";
    case Step::Coins:
      return "counting the coins";
    case Step::Done:
      return "the end";
    case Step::Failed:
      return "a failure";
  }
  return "?";
}

std::string HeldJobRound::Summary() const {
  std::string s = std::string(job_.name) + " job ";
  if (!played_.empty())
    s += played_;
  else if (step_ == Step::Done)
    s += "not played (" + why_ + ")";
  else
    s += "not played";
  if (step_ == Step::Failed) s += " (" + why_ + ")";
  return s;
}

bool HeldJobRound::Update() {
  const double waited = Waited();
  const std::string job = job_.name;
  switch (step_) {
    case Step::TapPlace: {
      // The city, back from the job before, may have opened a held job's
      // pre-job screen: this job's is taken as it is, another's closed.
      if (game::PreJobController* pre = Shown<game::PreJobController>()) {
        if (IsTheJob(*pre)) {
          coinsBefore_ = game::CurrencyManager::Coins();
          jobName_ = pre->Job_->JobName.value_or("?");
          Say("the city opened the " + job + " job's pre-job screen: " + jobName_);
          Next(Step::PreJob);
          return false;
        }
        if (TapBesidePreJob()) Say("closed the pre-job screen the city opened");
        return false;
      }
      if (Busy()) return false;
      if (job_.tellsNight && game::Player::Data().timeStatus == game::DayTime::Night) {
        why_ = "night in " + game::Player::Data().currentCityName.value_or("the city") +
               ", and held jobs have no place by night";
        Say("no " + job + " job to play: " + why_);
        Next(Step::Done);
        return true;
      }
      engine::GameObject* place = Place();
      if (!place) {
        if (waited > kPlaceSeconds) {
          why_ = "none held";
          Say("no " + job + " job to play: " + why_);
          Next(Step::Done);
          return true;
        }
        return false;
      }
      coinsBefore_ = game::CurrencyManager::Coins();
      if (!TapWhenSeen(place)) return false;
      auto* pin = place->GetComponent<game::PinPointScript>();
      const game::Job* held = game::JobsManager::GetJob(pin->ObjectId);
      jobName_ = held && held->JobName ? *held->JobName : "?";
      Say("tapped the " + job + " job's place: " + jobName_);
      Next(Step::PreJob);
      return false;
    }
    case Step::PreJob: {
      if (job_.game()) {
        Say("the " + job + " game began");
        Next(Step::Intro);
        return false;
      }
      if (waited > kLoadSeconds) {
        Fail("the game did not begin");
        return true;
      }
      game::PreJobController* pre = Shown<game::PreJobController>();
      if (!pre || !pre->Job_) return false;
      if (!IsTheJob(*pre)) {
        Fail("the place opened " + pre->Job_->JobName.value_or("another job"));
        return true;
      }
      auto* start = engine::FindObjectOfType<game::PreJobStartButton>();
      if (start && TapWhenSeen(start->gameObject())) {
        // Again after a while, should the tap not have reached it.
        seenAt_ = -1;
        if (!startTapped_) Say("the pre-job screen shows " + jobName_ + "; tapped its start");
        startTapped_ = true;
      }
      return false;
    }
    case Step::Intro: {
      game::MiniGameBehaviour* game = job_.game();
      if (!game) {
        Fail("the game's scene went");
        return true;
      }
      if (job_.playOpen()) {
        Next(Step::Play);
        return false;
      }
      auto* start = engine::FindObjectOfType<game::MiniGameStartButton>();
      if (start && TapWhenSeen(start->gameObject())) {
        seenAt_ = -1;
        if (!introTapped_) Say("the intro shows " + game->JobName + "; tapped its start");
        introTapped_ = true;
      }
      if (waited > kLoadSeconds) {
        Fail("play did not open");
        return true;
      }
      return false;
    }
    case Step::Play: {
      game::MiniGameEndedPopup* popup = game::MiniGameEndedPopup::Instance();
      if (!popup || !Up(popup->gameObject())) {
        if (!finishTapped_) Play();
        if (finishTapped_ && game::PostJobController::Instance()) {
          Next(Step::Results);
          return false;
        }
        if (finishTapped_ && waited > kLoadSeconds) {
          Fail("the city did not come back");
          return true;
        }
        return false;
      }
      auto* finish = engine::FindObjectOfType<game::MiniGameEndedFinishButtonScript>();
      if (finish && TapWhenSeen(finish->gameObject())) {
        seenAt_ = -1;
        if (!finishTapped_) {
          Say("the end popup: earned " + std::to_string(popup->Earned) + " in " + EndTally() +
              "; diploma " + (popup->Success ? "earned" : "not earned") + "; tapped finish");
        }
        finishTapped_ = true;
        stepAt_ = engine::Time::time();
      }
      return false;
    }
    case Step::Results: {
      game::PostJobController* post = game::PostJobController::Instance();
      if (!post) {
        Fail("the results closed");
        return true;
      }
      if (!Up(post->TapToContinue.get())) {
        if (waited > kResultsSeconds) {
          Fail("the results were not saved");
          return true;
        }
        return false;
      }
      earned_ = post->earnings;
      Say("earned " + std::to_string(earned_));
      Next(Step::Continue);
      return false;
    }
    case Step::Continue: {
      game::PostJobController* post = game::PostJobController::Instance();
      if (!post || post->ended) {
        Say("tapped to continue");
        Next(Step::Coins);
        return false;
      }
      // The city may open a held job's pre-job screen over the results; a
      // tap beside it closes it.
      if (Shown<game::PreJobController>()) {
        TapBesidePreJob();
        return false;
      }
      // Again after a while, should the tap not have reached it.
      if (TapWhenSeen(post->gameObject())) seenAt_ = -1;
      return false;
    }
    case Step::Coins: {
      game::PostJobController* post = game::PostJobController::Instance();
      if ((post && Up(post->gameObject())) || game::CurrencyManager::Loading()) {
        stepAt_ = engine::Time::time();
        return false;
      }
      if (waited < kCoinsSettleSeconds) return false;
      played_ = jobName_ + " played, earned " + std::to_string(earned_) + " in " + PlayedTally() +
                ", coins " + std::to_string(coinsBefore_) + " -> " +
                std::to_string(game::CurrencyManager::Coins());
      Say("coins before " + std::to_string(coinsBefore_) + ", after " +
          std::to_string(game::CurrencyManager::Coins()));
      Next(Step::Done);
      return true;
    }
    case Step::Done:
    case Step::Failed:
      return true;
  }
  return false;
}

}  // namespace trekvale
