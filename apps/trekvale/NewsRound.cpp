#include "NewsRound.h"

#include "Commands.h"
#include "FindPlace.h"
#include "NewsDescribers.h"
#include "Shown.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/Job.h"
#include "game/jobs/JobCallController.h"
#include "game/jobs/JobNewsController.h"
#include "game/jobs/JobNewsJobPopup.h"
#include "game/jobs/JobNewsJobPrefab.h"
#include "game/jobs/JobsManager.h"
#include "game/jobs/PostJobController.h"
#include "game/jobs/PreJobController.h"
#include "game/jobs/PreJobStartButton.h"
#include "game/quiz/QuestionController.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {
namespace {

constexpr const char* kQuizScene = "Question";

game::JobNewsController* Paper() {
  for (game::JobNewsController* paper : engine::FindObjectsOfType<game::JobNewsController>())
    if (!paper->Twin && paper->gameObject()->alive()) return paper;
  return nullptr;
}

game::JobCallController* Call(game::JobNewsController* paper) {
  if (!paper || !Up(paper->JobCallContent)) return nullptr;
  return paper->JobCallContent->GetComponent<game::JobCallController>();
}

engine::GameObject* ApplyButton(game::JobNewsJobPopup* popup) {
  if (!popup) return nullptr;
  for (engine::Transform* child : popup->transform()->children())
    if (child->gameObject()->name() == "ApplyButton") return child->gameObject();
  return nullptr;
}

}  // namespace

std::string NewsRound::StepName() const {
  switch (step_) {
    case Step::Push:
      return "pushing the newspaper's route";
    case Step::Paper:
      return "reading the older newspaper";
    case Step::Details:
      return "applying from the job's details";
    case Step::Call:
      return "watching the call";
    case Step::Outcome:
      return "leaving the newspaper";
    case Step::Place:
      return "tapping the held job's place";
    case Step::PreJob:
      return "starting the held job";
    case Step::Quiz:
      return "answering the quiz";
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

std::string NewsRound::Summary() const {
  std::string s = "older newspaper ";
  if (step_ == Step::Failed) return s + "not played (" + why_ + ")";
  if (step_ != Step::Done) return s + "not reached";
  return s + outcome_;
}

engine::GameObject* NewsRound::HeldPlace() const {
  return FindPlace([this](game::PinPointScript& place) {
    const bool job = place.PinpointType == game::PinPointTypes::JOB_QUIZ ||
                     place.PinpointType == game::PinPointTypes::JOB_GAME;
    if (!job || !place.IsShown()) return false;
    const game::Job* held = game::JobsManager::GetJob(place.ObjectId);
    return held && held->JobId == jobId_;
  });
}

bool NewsRound::Answer() {
  game::QuestionController* quiz = Shown<game::QuestionController>();
  if (!game::QuestionController::IsShown() || !quiz) return false;
  const int number = quiz->currentQuestionNumber;
  if (!quiz->mayClick || number == answered_ || number < 0 ||
      number >= static_cast<int>(quiz->questions.size()))
    return true;
  const game::Question& question = quiz->questions[static_cast<size_t>(number)].question;
  size_t slot = 0;
  for (size_t i = 0; i < question.answers.size(); ++i)
    if (question.answers[i].correct) {
      slot = i;
      break;
    }
  if (slot >= quiz->answerObjects.size() || slot >= question.answers.size()) return true;
  if (!TapWhenSeen(quiz->answerObjects[slot].get())) return true;
  seenAt_ = -1;
  answered_ = number;
  Say("question " + std::to_string(number + 1) + " of " + std::to_string(quiz->questions.size()) +
      ": " + question.question + " -> " + std::to_string(slot + 1) + " " +
      question.answers[slot].answer);
  return true;
}

bool NewsRound::Update() {
  const double waited = Waited();
  switch (step_) {
    case Step::Push: {
      if (Busy()) return false;
      if (!Commands::Push(kRoute)) {
        Fail("the game does not follow " + std::string(kRoute));
        return true;
      }
      Say("pushed " + std::string(kRoute));
      Next(Step::Paper);
      return false;
    }
    case Step::Paper: {
      if (closing_) {
        if (!CloseAllPopups()) return false;
        Next(Step::Done);
        return true;
      }
      game::JobNewsController* paper = Paper();
      if (!paper || !Up(paper->Content) || paper->jobObjects.empty() || waited < kDwellSeconds)
        return GaveUp(kPaperSeconds, paper ? "its ads did not come" : "the paper did not open");
      if (!told_) {
        told_ = true;
        Say(std::string(game::JobNewsController::kSceneName) + " shows " +
            (paper->NewspaperName ? paper->NewspaperName->text : std::string("?")) + ", " +
            std::to_string(paper->jobObjects.size()) + " ads");
        for (size_t i = 0; i < paper->jobObjects.size(); ++i)
          if (paper->jobObjects[i])
            if (auto* ad = paper->jobObjects[i]->GetComponent<game::JobNewsJobPrefab>())
              Say("ad " + std::to_string(i + 1) + ": " + AdLine(*ad));
      }
      // The first open ad; autoplay plays it later when it is a quiz.
      for (size_t i = 0; i < paper->jobObjects.size(); ++i) {
        auto* ad = paper->jobObjects[i]
                       ? paper->jobObjects[i]->GetComponent<game::JobNewsJobPrefab>()
                       : nullptr;
        if (!ad || !AdOpen(*ad)) continue;
        if (!TapWhenSeen(ad->gameObject())) return false;
        jobId_ = ad->job.JobId;
        jobName_ = ad->job.getName();
        quiz_ = ad->job.SceneName.value_or("") == kQuizScene;
        Say("tapped ad " + std::to_string(i + 1) + ": " + jobName_);
        Next(Step::Details);
        return false;
      }
      const std::string why = paper->HasActiveJob ? "he holds a job" : "none is open";
      outcome_ = "opened by push, no ad to apply for (" + why + ")";
      Say("no ad to apply for: " + why + "; closing the paper");
      closing_ = true;
      stepAt_ = engine::Time::time();
      return false;
    }
    case Step::Details: {
      game::JobNewsController* paper = Paper();
      game::JobNewsJobPopup* popup = paper ? paper->DetailPopup.get() : nullptr;
      if (tapped_) {
        if (Call(paper)) {
          Next(Step::Call);
          return false;
        }
        return GaveUp(kDetailsSeconds, "the call did not begin");
      }
      engine::GameObject* apply = popup && Up(popup->gameObject()) ? ApplyButton(popup) : nullptr;
      if (!TapOnceUp(apply, kDetailsSeconds, "the details did not open")) return over();
      Say("the details show " + jobName_ + ": " +
          (popup->JobDescription ? popup->JobDescription->text : std::string()) + "; tapped apply");
      tapped_ = true;
      stepAt_ = engine::Time::time();
      return false;
    }
    case Step::Call: {
      game::JobNewsController* paper = Paper();
      game::JobCallController* call = Call(paper);
      if (call && call->Finished) {
        const bool hired = call->GotJob;
        const std::string number = call->PhoneNumber ? call->PhoneNumber->text : "";
        Say(std::string("the employer said ") + (hired ? "yes: hired for " : "no: rejected for ") +
            jobName_ + (number.empty() ? "" : " on the call to " + number));
        if (!hired) {
          outcome_ = "opened by push, rejected for " + jobName_ + " on the phone";
          Next(Step::Done);
          return true;
        }
        Next(Step::Outcome);
        return false;
      }
      if (!call) return GaveUp(kCallSeconds, "the call view went before its end");
      tapped_ = false;
      if (!sped_ && call->allowClick && TapWhenSeen(paper->JobCallContent.get())) {
        sped_ = true;
        Say("the phone rings up " + jobName_ + "'s employer; tapped to speed the call up");
      }
      GaveUp(kCallSeconds, "the call did not end");
      return over();
    }
    case Step::Outcome: {
      // The city may open the held job's pre-job screen at once.
      if (Paper()) return GaveUp(kPlaceSeconds, "the newspaper did not close");
      if (game::Player::Data().timeStatus == game::DayTime::Night) {
        outcome_ = "opened by push, hired for " + jobName_ +
                   ", not played (its place shows by day; night in the city)";
        Say("the held job's place shows by day, and the city is at night: not played");
        Next(Step::Done);
        return true;
      }
      Next(Step::Place);
      return false;
    }
    case Step::Place: {
      if (closing_) {
        // The pre-job screen the city opens for the held job is closed.
        if (Waited() < kPreJobSeconds || !CloseAllPopups()) return false;
        Next(Step::Done);
        return true;
      }
      if (!quiz_) {
        // Autoplay plays quiz jobs from their place; another job waits there.
        engine::GameObject* place = HeldPlace();
        if (!place) return GaveUp(kPlaceSeconds, "the held job's place did not show");
        auto* pin = place->GetComponent<game::PinPointScript>();
        const std::string at =
            game::PinPointTypeName(pin->PinpointType) + " " + std::to_string(pin->ObjectId);
        outcome_ = "opened by push, hired for " + jobName_ + ", held at " + at +
                   ", not played (autoplay plays quiz jobs from a place)";
        Say("the held job waits at its place " + at + "; autoplay plays quiz jobs from a place");
        closing_ = true;
        stepAt_ = engine::Time::time();
        return false;
      }
      if (Shown<game::PreJobController>()) {
        Next(Step::PreJob);
        return false;
      }
      engine::GameObject* place = HeldPlace();
      if (!place) return GaveUp(kPlaceSeconds, "the held job's place did not show");
      coinsBefore_ = game::CurrencyManager::Coins();
      if (!TapWhenSeen(place)) return false;
      auto* pin = place->GetComponent<game::PinPointScript>();
      Say("tapped the held job's place " + game::PinPointTypeName(pin->PinpointType) + " " +
          std::to_string(pin->ObjectId) + ": " + jobName_);
      Next(Step::PreJob);
      return false;
    }
    case Step::PreJob: {
      if (game::QuestionController::IsShown()) {
        Say("the quiz began");
        Next(Step::Quiz);
        return false;
      }
      if (waited > kLoadSeconds) {
        Fail("the quiz did not begin");
        return true;
      }
      game::PreJobController* pre = Shown<game::PreJobController>();
      if (!pre || !pre->Job_) return false;
      if (pre->Job_->JobId != jobId_) {
        Fail("the place opened " + pre->Job_->JobName.value_or("another job"));
        return true;
      }
      auto* start = engine::FindObjectOfType<game::PreJobStartButton>();
      if (start && TapWhenSeen(start->gameObject())) {
        seenAt_ = -1;
        if (!tapped_) Say("the pre-job screen shows " + jobName_ + "; tapped its start");
        tapped_ = true;
      }
      return false;
    }
    case Step::Quiz: {
      if (Answer()) {
        quizSeen_ = true;
        stepAt_ = engine::Time::time();
        return false;
      }
      if (game::PostJobController::Instance()) {
        Next(Step::Results);
        return false;
      }
      return GaveUp(kLoadSeconds, "the city did not come back");
    }
    case Step::Results: {
      game::PostJobController* post = game::PostJobController::Instance();
      if (!post) {
        Fail("the results closed");
        return true;
      }
      if (!Up(post->TapToContinue.get()))
        return GaveUp(kResultsSeconds, "the results were not saved");
      salary_ = post->earnings;
      Say("saved: salary " + std::to_string(salary_));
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
      const int64_t coins = game::CurrencyManager::Coins();
      Say("coins before " + std::to_string(coinsBefore_) + ", after " + std::to_string(coins));
      outcome_ = "opened by push, hired for " + jobName_ + ", played, salary " +
                 std::to_string(salary_) + ", coins " + std::to_string(coinsBefore_) + " -> " +
                 std::to_string(coins);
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
