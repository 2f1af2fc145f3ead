#include "LocksmithRound.h"

#include <cmath>

#include "Shown.h"
#include "TextView.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/Job.h"
#include "game/jobs/JobsManager.h"
#include "game/jobs/PostJobController.h"
#include "game/jobs/PreJobController.h"
#include "game/jobs/PreJobStartButton.h"
#include "game/minigames/action/locksmith/LocksmithController.h"
#include "game/minigames/action/locksmith/LocksmithLock.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/startup/Player.h"
#include "game/ui/AlphaScript.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {
namespace {

game::PreJobController* PreJob() {
  auto* pre = engine::FindObjectOfType<game::PreJobController>();
  return pre && Up(pre->gameObject()) ? pre : nullptr;
}

bool IsLocksmith(const game::PreJobController& pre) {
  return pre.Job_ && pre.Job_->SceneName == LocksmithRound::kScene;
}

// Closes a pre-job screen with a tap beside it, as a player would.
bool TapBesidePreJob(double& seenAt) {
  game::PopupsManager* popups = game::PopupsManager::Existing();
  if (!popups || !popups->Background ||
      !TapOnScreenWhenSeen(popups->Background->gameObject(), seenAt))
    return false;
  seenAt = -1;
  return true;
}

// Whether the dot at `dot` degrees overlaps the pin at `pin` with `slack`
// degrees to spare on either side.
bool Over(float dot, float pin, float width, float slack) {
  return std::fabs(dot - pin) < width - slack;
}

}  // namespace

engine::GameObject* LocksmithRound::Place() {
  engine::GameObject* places = engine::GameObject::Find("PinPoints");
  if (!places) return nullptr;
  for (game::PinPointScript* place : places->GetComponentsInChildren<game::PinPointScript>(false)) {
    if (place->PinpointType != game::PinPointTypes::JOB_GAME || !place->IsShown()) continue;
    const game::Job* job = game::JobsManager::GetJob(place->ObjectId);
    if (job && job->SceneName == kScene) return place->gameObject();
  }
  return nullptr;
}

std::string LocksmithRound::StepName() const {
  switch (step_) {
    case Step::TapPlace:
      return "tapping the locksmith job's place";
    case Step::PreJob:
      return "starting the locksmith job";
    case Step::Intro:
      return "starting the game from its intro";
    case Step::Play:
      return "picking the lock";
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

std::string LocksmithRound::Summary() const {
  std::string s = "locksmith job ";
  if (!played_.empty())
    s += played_;
  else if (step_ == Step::Done)
    s += "not played (" + why_ + ")";
  else
    s += "not played";
  if (step_ == Step::Failed) s += " (" + why_ + ")";
  return s;
}

void LocksmithRound::Pick() {
  auto* game = engine::FindObjectOfType<game::LocksmithController>();
  game::LocksmithDot* dot = game ? game->locksmithDot.get() : nullptr;
  game::LocksmithPin* pin = game ? game->locksmithPin.get() : nullptr;
  game::CashCounterScript* cash = game ? game->CashCounter.get() : nullptr;
  if (!dot || !pin || !cash) return;
  // The last frame's tap has been taken by now: it paid or it missed.
  if (earnedBefore_ >= 0) {
    const int paid = cash->CashAmount - earnedBefore_;
    if (paid > 0) {
      ++hits_;
      // The first pick is told; the rest are counted at the end.
      if (hits_ == 1)
        Say("tap " + std::to_string(taps_) + " while green: picked, paid " + std::to_string(paid));
    } else if (!game->canClick) {
      // Time ran out before the tap was read.
      --taps_;
    } else {
      ++misses_;
      Say("tap " + std::to_string(taps_) + " missed: the dot had left the pin");
    }
    earnedBefore_ = -1;
  }
  const float pinAt = game::LocalAngle(*pin->transform());
  const bool pinStill = pinAt == pinBefore_;
  pinBefore_ = pinAt;
  if (waitWhite_) {
    waitWhite_ = dot->IsInsideDot();
    return;
  }
  if (!game->canClick || !pinStill || dot->direction == 0) return;
  // The tap is read next frame, the dot where it is or a step on: green
  // at both.
  const float step = dot->speed * static_cast<float>(engine::Time::deltaTime()) * dot->direction;
  const float width = dot->width + pin->width;
  const float now = game::LocalAngle(*dot->transform());
  if (!Over(now, pinAt, width, kTapSlack) || !Over(now + step, pinAt, width, kTapSlack)) return;
  const engine::Vector3 lock = dot->transform()->position();
  const std::optional<engine::Vector2> at = TextView::WorldToScreen({lock.x, lock.y});
  if (!at) return;
  engine::InputSystem& input = engine::World::Current().input();
  input.PointerDown(*at);
  input.PointerUp(*at);
  ++taps_;
  earnedBefore_ = cash->CashAmount;
  waitWhite_ = true;
}

bool LocksmithRound::Update() {
  const double waited = Waited();
  switch (step_) {
    case Step::TapPlace: {
      // The city may have opened a held job's pre-job screen: the
      // locksmith job's is taken as it is, another's closed.
      if (game::PreJobController* pre = PreJob()) {
        if (IsLocksmith(*pre)) {
          coinsBefore_ = game::CurrencyManager::Coins();
          jobName_ = pre->Job_->JobName.value_or("?");
          Say("the city opened the locksmith job's pre-job screen: " + jobName_);
          Next(Step::PreJob);
          return false;
        }
        if (TapBesidePreJob(preJobSeenAt_)) Say("closed the pre-job screen the city opened");
        return false;
      }
      if (Busy()) return false;
      // Held jobs have their places by day only.
      if (game::Player::Data().timeStatus == game::DayTime::Night) {
        why_ = "night in " + game::Player::Data().currentCityName.value_or("the city") +
               ", and held jobs have no place by night";
        Say("no locksmith job to play: " + why_);
        Next(Step::Done);
        return true;
      }
      engine::GameObject* place = Place();
      if (!place) {
        if (waited > kPlaceSeconds) {
          why_ = "none held";
          Say("no locksmith job to play: none held");
          Next(Step::Done);
          return true;
        }
        return false;
      }
      coinsBefore_ = game::CurrencyManager::Coins();
      if (!TapWhenSeen(place)) return false;
      auto* pin = place->GetComponent<game::PinPointScript>();
      const game::Job* job = game::JobsManager::GetJob(pin->ObjectId);
      jobName_ = job && job->JobName ? *job->JobName : "?";
      Say("tapped the locksmith job's place: " + jobName_);
      Next(Step::PreJob);
      return false;
    }
    case Step::PreJob: {
      if (engine::FindObjectOfType<game::LocksmithController>()) {
        Say("the locksmith game began");
        Next(Step::Intro);
        return false;
      }
      if (waited > kLoadSeconds) {
        Fail("the game did not begin");
        return true;
      }
      game::PreJobController* pre = PreJob();
      if (!pre || !pre->Job_) return false;
      if (!IsLocksmith(*pre)) {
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
      auto* game = engine::FindObjectOfType<game::LocksmithController>();
      if (!game) {
        Fail("the game's scene went");
        return true;
      }
      if (game->canClick) {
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
        if (!finishTapped_) Pick();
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
          Say("the end popup: earned " + std::to_string(popup->Earned) + " in " +
              std::to_string(taps_) + " taps, " + std::to_string(hits_) + " picked, " +
              std::to_string(misses_) + " missed; diploma " +
              (popup->Success ? "earned" : "not earned") + "; tapped finish");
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
      // The city may open a held job's pre-job screen over the results.
      if (PreJob()) {
        TapBesidePreJob(preJobSeenAt_);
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
      played_ = jobName_ + " played, earned " + std::to_string(earned_) + " in " +
                std::to_string(hits_) + " picks, coins " + std::to_string(coinsBefore_) + " -> " +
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
