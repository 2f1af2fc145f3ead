#include "BasketballRound.h"

#include "Shown.h"
#include "TextView.h"
#include "engine/Input.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/Job.h"
#include "game/jobs/JobsManager.h"
#include "game/jobs/PostJobController.h"
#include "game/jobs/PreJobController.h"
#include "game/jobs/PreJobStartButton.h"
#include "game/minigames/action/basketball/Basketball.h"
#include "game/minigames/action/basketball/BasketballController.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/ui/AlphaScript.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {
namespace {

game::PreJobController* PreJob() {
  auto* pre = engine::FindObjectOfType<game::PreJobController>();
  return pre && Up(pre->gameObject()) ? pre : nullptr;
}

bool IsBasketball(const game::PreJobController& pre) {
  return pre.Job_ && pre.Job_->SceneName == BasketballRound::kScene;
}

}  // namespace

engine::GameObject* BasketballRound::Place() {
  engine::GameObject* places = engine::GameObject::Find("PinPoints");
  if (!places) return nullptr;
  for (game::PinPointScript* place : places->GetComponentsInChildren<game::PinPointScript>(false)) {
    if (place->PinpointType != game::PinPointTypes::JOB_GAME || !place->IsShown()) continue;
    const game::Job* job = game::JobsManager::GetJob(place->ObjectId);
    if (job && job->SceneName == kScene) return place->gameObject();
  }
  return nullptr;
}

std::string BasketballRound::StepName() const {
  switch (step_) {
    case Step::TapPlace:
      return "tapping the basketball job's place";
    case Step::PreJob:
      return "starting the basketball job";
    case Step::Intro:
      return "starting the game from its intro";
    case Step::Play:
      return "throwing";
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

std::string BasketballRound::Summary() const {
  std::string s = "basketball job ";
  if (!played_.empty())
    s += played_;
  else if (step_ == Step::Done)
    s += "not played (" + why_ + ")";
  else
    s += "not played";
  if (step_ == Step::Failed) s += " (" + why_ + ")";
  return s;
}

void BasketballRound::Throw() {
  auto* game = engine::FindObjectOfType<game::BasketballController>();
  game::Basketball* ball = game ? game->basketball.get() : nullptr;
  if (!ball || !ball->body) return;
  engine::InputSystem& input = engine::World::Current().input();
  if (!game->canClick) {
    // Time ran out under the finger: it lets go.
    if (hand_ != Hand::Free) {
      if (std::optional<engine::Vector2> at = TextView::WorldToScreen(finger_))
        input.PointerUp(*at);
      hand_ = Hand::Free;
    }
    return;
  }
  const int earned = game->Earned();
  if (inAir_) {
    if (ball->thrown || ball->body->velocity() != engine::Vector2{0, 0}) return;
    inAir_ = false;
    // The baskets are told; the misses are counted at the end.
    if (const int paid = earned - earnedBefore_; paid > 0) {
      ++baskets_;
      Say("throw " + std::to_string(throws_) + " straight up: a basket, paid " +
          std::to_string(paid) + ", earned " + std::to_string(earned));
    }
  }
  switch (hand_) {
    case Hand::Free: {
      if (ball->thrown || ball->body->velocity() != engine::Vector2{0, 0}) return;
      const engine::Vector3 at = ball->transform()->position();
      finger_ = {at.x, at.y};
      std::optional<engine::Vector2> screen = TextView::WorldToScreen(finger_);
      if (!screen) return;
      input.PointerDown(*screen);
      hand_ = Hand::Pressed;
      return;
    }
    case Hand::Pressed: {
      finger_.y += kThrowRise;
      if (std::optional<engine::Vector2> at = TextView::WorldToScreen(finger_))
        input.PointerMove(*at);
      hand_ = Hand::Moved;
      return;
    }
    case Hand::Moved: {
      if (std::optional<engine::Vector2> at = TextView::WorldToScreen(finger_))
        input.PointerUp(*at);
      hand_ = Hand::Free;
      if (ball->thrown) {
        ++throws_;
        earnedBefore_ = earned;
        inAir_ = true;
      }
      return;
    }
  }
}

bool BasketballRound::Update() {
  const double waited = Waited();
  switch (step_) {
    case Step::TapPlace: {
      // The city, back from the dart job, may have opened a held job's
      // pre-job screen: the basketball job's is taken as it is, another's
      // closed.
      if (game::PreJobController* pre = PreJob()) {
        if (IsBasketball(*pre)) {
          coinsBefore_ = game::CurrencyManager::Coins();
          jobName_ = pre->Job_->JobName.value_or("?");
          Say("the city opened the basketball job's pre-job screen: " + jobName_);
          Next(Step::PreJob);
          return false;
        }
        game::PopupsManager* popups = game::PopupsManager::Existing();
        if (popups && popups->Background &&
            TapOnScreenWhenSeen(popups->Background->gameObject(), preJobSeenAt_)) {
          Say("closed the pre-job screen the city opened");
          preJobSeenAt_ = -1;
        }
        return false;
      }
      if (Busy()) return false;
      engine::GameObject* place = Place();
      if (!place) {
        if (waited > kPlaceSeconds) {
          why_ = "none held";
          Say("no basketball job to play: none held");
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
      Say("tapped the basketball job's place: " + jobName_);
      Next(Step::PreJob);
      return false;
    }
    case Step::PreJob: {
      if (engine::FindObjectOfType<game::BasketballController>()) {
        Say("the basketball game began");
        Next(Step::Intro);
        return false;
      }
      if (waited > kLoadSeconds) {
        Fail("the game did not begin");
        return true;
      }
      game::PreJobController* pre = PreJob();
      if (!pre || !pre->Job_) return false;
      if (!IsBasketball(*pre)) {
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
      auto* game = engine::FindObjectOfType<game::BasketballController>();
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
        if (!finishTapped_) Throw();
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
              std::to_string(throws_) + " throws, " + std::to_string(baskets_) +
              " baskets; diploma " + (popup->Success ? "earned" : "not earned") +
              "; tapped finish");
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
      if (PreJob()) {
        game::PopupsManager* popups = game::PopupsManager::Existing();
        if (popups && popups->Background &&
            TapOnScreenWhenSeen(popups->Background->gameObject(), preJobSeenAt_))
          preJobSeenAt_ = -1;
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
                std::to_string(throws_) + " throws, coins " + std::to_string(coinsBefore_) +
                " -> " + std::to_string(game::CurrencyManager::Coins());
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
