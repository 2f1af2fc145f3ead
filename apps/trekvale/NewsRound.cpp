/*
 * Plays one job of the older newspaper from the pushed route to the pay, as a single coroutine in
 * Steps. Controls are mostly looked up anew by small lambdas over Paper, Call and HeldPlace,
 * because the paper, the call view and the city's places come and go between the waits. What the
 * tapped ad says about its job is kept in members, and those choose the later path: the job's id
 * finds its place on the map, and the quiz flag decides whether it is played. An ending either
 * calls Fail or fills outcome_, which Summary then tells.
 */
#include "NewsRound.h"

#include "Commands.h"
#include "FindPlace.h"
#include "NewsDescribers.h"
#include "QuizSteps.h"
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

// Skips the paper's Twin and papers no longer alive, so null means that no paper of its own is
// open. Steps relies on this to see the newspaper close even if a twin is still around.
game::JobNewsController* Paper() {
  for (game::JobNewsController* paper : engine::FindObjectsOfType<game::JobNewsController>())
    if (!paper->Twin && paper->gameObject()->alive()) return paper;
  return nullptr;
}

// Takes a null paper, so Call(Paper()) can be polled at any time. Null covers both a call that has
// not begun and one whose view has gone; the caller has to know which of the two it waits for.
game::JobCallController* Call(game::JobNewsController* paper) {
  if (!paper || !Up(paper->JobCallContent)) return nullptr;
  return paper->JobCallContent->GetComponent<game::JobCallController>();
}

// Looks by name among the popup's direct children only; a button moved deeper or renamed would no
// longer be found, and applying would then end as details that did not open.
engine::GameObject* ApplyButton(game::JobNewsJobPopup* popup) {
  if (!popup) return nullptr;
  for (engine::Transform* child : popup->transform()->children())
    if (child->gameObject()->name() == "ApplyButton") return child->gameObject();
  return nullptr;
}

// The paper's first open ad and its place among the ads.
struct OpenAd {
  game::JobNewsJobPrefab* ad = nullptr;
  // Zero-based, and 0 as well when there is no ad, so ad has to be tested first.
  size_t index = 0;
};
// The index counts empty slots and closed ads too. With an empty slot, an applied ad and an open
// one the result is index 2, told as "ad 3", the same number the list of ads gives it.
OpenAd FirstOpenAd() {
  game::JobNewsController* paper = Paper();
  if (!paper) return {};
  for (size_t i = 0; i < paper->jobObjects.size(); ++i) {
    auto* ad = paper->jobObjects[i] ? paper->jobObjects[i]->GetComponent<game::JobNewsJobPrefab>()
                                    : nullptr;
    if (ad && AdOpen(*ad)) return {ad, i};
  }
  return {};
}

}  // namespace

std::string NewsRound::Summary() const {
  // A failure is told before the unreached case, since a failed round is not ok() either. Past
  // both tests the round has ended well and outcome_ holds its ending.
  std::string s = "older newspaper ";
  if (failed()) return s + "not played (" + why_ + ")";
  if (!ok()) return s + "not reached";
  return s + outcome_;
}

// Searched anew at each call, as the place may show or go while the round waits; null as long as
// no shown place belongs to the held job.
engine::GameObject* NewsRound::HeldPlace() const {
  return FindPlace([this](game::PinPointScript& place) {
    const bool job = place.PinpointType == game::PinPointTypes::JOB_QUIZ ||
                     place.PinpointType == game::PinPointTypes::JOB_GAME;
    if (!job || !place.IsShown()) return false;
    // The place's ObjectId is not compared with jobId_ itself: it is first resolved to a job, and
    // the two JobIds are compared. An id that gives no job is passed over.
    const game::Job* held = game::JobsManager::GetJob(place.ObjectId);
    return held && held->JobId == jobId_;
  });
}

engine::Routine NewsRound::Steps() {
  Step("pushing the newspaper's route");
  co_await WaitCalm(PopupOrLoading, 0);
  if (!Commands::Push(kRoute)) {
    Fail("the game does not follow " + std::string(kRoute));
    co_return;
  }
  Say("pushed " + std::string(kRoute));

  Step("reading the older newspaper");
  // A paper that is up but has no ads yet does not count, so later steps find a filled list. When
  // the time runs out, the failure tells a paper without ads from no paper at all.
  auto paperUp = [] {
    game::JobNewsController* paper = Paper();
    return paper && Up(paper->Content) && !paper->jobObjects.empty();
  };
  co_await engine::WaitForSeconds(kDwellSeconds);
  // WithTimeout gives true when the time ran out, so the body is the failure path here and in the
  // other waits of this kind.
  if (co_await engine::WithTimeout(engine::WaitUntil(paperUp), kPaperSeconds)) {
    Fail(Paper() ? "its ads did not come" : "the paper did not open");
    co_return;
  }
  game::JobNewsController* paper = Paper();
  Say(std::string(game::JobNewsController::kSceneName) + " shows " +
      (paper->NewspaperName ? paper->NewspaperName->text : std::string("?")) + ", " +
      std::to_string(paper->jobObjects.size()) + " ads");
  // Empty slots are passed over but still counted, so the numbers told match the one told for the
  // tapped ad.
  for (size_t i = 0; i < paper->jobObjects.size(); ++i)
    if (paper->jobObjects[i])
      if (auto* ad = paper->jobObjects[i]->GetComponent<game::JobNewsJobPrefab>())
        Say("ad " + std::to_string(i + 1) + ": " + AdLine(*ad));
  // The first open ad; autoplay plays it later when it is a quiz.
  auto adObject = []() -> engine::GameObject* {
    const OpenAd first = FirstOpenAd();
    return first.ad ? first.ad->gameObject() : nullptr;
  };
  // Asked before the tap is tried: with no open ad the tap would wait out kPaperSeconds and fail
  // the round, while a paper without an open ad is a valid ending.
  if (!adObject()) {
    const std::string why = paper->HasActiveJob ? "he holds a job" : "none is open";
    outcome_ = "opened by push, no ad to apply for (" + why + ")";
    Say("no ad to apply for: " + why + "; closing the paper");
    co_await CloseAllPopups();
    co_return;
  }
  if (co_await engine::WithTimeout(TapWhenSeen("the first open ad", adObject), kPaperSeconds)) {
    Fail(Paper() ? "its ads did not come" : "the paper did not open");
    co_return;
  }
  const OpenAd tapped = FirstOpenAd();
  // Copied into members because the paper is closed by the time the job's place is searched for
  // and its quiz played.
  jobId_ = tapped.ad->job.JobId;
  jobName_ = tapped.ad->job.getName();
  // An ad without a scene name counts as no quiz, so its job is left at its place.
  quiz_ = tapped.ad->job.SceneName.value_or("") == kQuizScene;
  Say("tapped ad " + std::to_string(tapped.index + 1) + ": " + jobName_);

  Step("applying from the job's details");
  // The popup object can exist while hidden, so it has to be up as well before its button is
  // offered for the tap.
  auto apply = []() -> engine::GameObject* {
    game::JobNewsController* paper = Paper();
    game::JobNewsJobPopup* popup = paper ? paper->DetailPopup.get() : nullptr;
    return popup && Up(popup->gameObject()) ? ApplyButton(popup) : nullptr;
  };
  if (!co_await TapOnceUp("the details' apply", apply, kDetailsSeconds)) {
    Fail("the details did not open");
    co_return;
  }
  game::JobNewsJobPopup* details = Paper()->DetailPopup.get();
  Say("the details show " + jobName_ + ": " +
      (details->JobDescription ? details->JobDescription->text : std::string()) + "; tapped apply");
  auto calling = [] { return Call(Paper()) != nullptr; };
  if (co_await engine::WithTimeout(engine::WaitUntil(calling), kDetailsSeconds)) {
    Fail("the call did not begin");
    co_return;
  }

  Step("watching the call");
  // A vanished call view counts as ended too, so the wait does not run on for a call that is gone.
  // The test for null after the switch tells the two apart.
  auto ended = [] {
    game::JobCallController* call = Call(Paper());
    return !call || call->Finished;
  };
  // Offers the call's content for the tap only while the call allows a click; before and after
  // that the tap keeps waiting.
  auto ringing = []() -> engine::GameObject* {
    game::JobCallController* call = Call(Paper());
    return call && call->allowClick ? Paper()->JobCallContent.get() : nullptr;
  };
  // The result is the index of the wait that finished first: 0 when the call ended untouched, 1
  // when it was tapped, 2 when the time ran out. After a tap the end gets a fresh kCallSeconds, so
  // the two waits together last at most 30 + 30 = 60 game seconds.
  const size_t first =
      co_await engine::WhenAny(engine::WaitUntil(ended), TapWhenSeen("the call", ringing),
                               engine::WaitForSeconds(kCallSeconds));
  switch (first) {
    case 1:
      Say("the phone rings up " + jobName_ + "'s employer; tapped to speed the call up");
      if (co_await engine::WithTimeout(engine::WaitUntil(ended), kCallSeconds)) {
        Fail("the call did not end");
        co_return;
      }
      break;
    case 2:
      Fail("the call did not end");
      co_return;
    default:
      break;
  }
  game::JobCallController* call = Call(Paper());
  if (!call) {
    Fail("the call view went before its end");
    co_return;
  }
  // The answer and the number are copied before the next wait, since the call view goes away with
  // the newspaper.
  const bool hired = call->GotJob;
  const std::string number = call->PhoneNumber ? call->PhoneNumber->text : "";
  Say(std::string("the employer said ") + (hired ? "yes: hired for " : "no: rejected for ") +
      jobName_ + (number.empty() ? "" : " on the call to " + number));
  // A rejection is a proper ending: outcome_ is filled and Fail is not called, so the round still
  // passes.
  if (!hired) {
    outcome_ = "opened by push, rejected for " + jobName_ + " on the phone";
    co_return;
  }

  Step("leaving the newspaper");
  // The city may open the held job's pre-job screen at once.
  auto closed = [] { return Paper() == nullptr; };
  if (co_await engine::WithTimeout(engine::WaitUntil(closed), kPlaceSeconds)) {
    Fail("the newspaper did not close");
    co_return;
  }
  // Has to come before the wait for the place: at night the place does not show, and the wait
  // would end in a failure after kPlaceSeconds.
  if (game::Player::Data().timeStatus == game::DayTime::Night) {
    outcome_ = "opened by push, hired for " + jobName_ +
               ", not played (its place shows by day; night in the city)";
    Say("the held job's place shows by day, and the city is at night: not played");
    co_return;
  }

  Step("tapping the held job's place");
  auto place = [this] { return HeldPlace(); };
  auto placeUp = [this] { return HeldPlace() != nullptr; };
  if (!quiz_) {
    // Autoplay plays quiz jobs from their place; another job waits there.
    if (co_await engine::WithTimeout(engine::WaitUntil(placeUp), kPlaceSeconds)) {
      Fail("the held job's place did not show");
      co_return;
    }
    auto* pin = HeldPlace()->GetComponent<game::PinPointScript>();
    const std::string at =
        game::PinPointTypeName(pin->PinpointType) + " " + std::to_string(pin->ObjectId);
    outcome_ = "opened by push, hired for " + jobName_ + ", held at " + at +
               ", not played (autoplay plays quiz jobs from a place)";
    Say("the held job waits at its place " + at + "; autoplay plays quiz jobs from a place");
    // The pre-job screen the city opens for the held job is closed.
    co_await engine::WaitForSeconds(kPreJobSeconds);
    co_await CloseAllPopups();
    co_return;
  }
  auto preJob = [] { return Shown<game::PreJobController>() != nullptr; };
  // Read before the race because the pre-job screen may open without a tap, and then this reading
  // stands. After a tap the coins are read again.
  coinsBefore_ = game::CurrencyManager::Coins();
  // Finishes with 0 when the city opened the pre-job screen by itself, 1 when the place was
  // tapped, and 2 when neither came within kPlaceSeconds. The first two both go on to the start.
  const size_t came =
      co_await engine::WhenAny(engine::WaitUntil(preJob), TapWhenSeen("the place", place),
                               engine::WaitForSeconds(kPlaceSeconds));
  switch (came) {
    case 1: {
      engine::GameObject* tappedPlace = HeldPlace();
      coinsBefore_ = game::CurrencyManager::Coins();
      auto* pin = tappedPlace->GetComponent<game::PinPointScript>();
      Say("tapped the held job's place " + game::PinPointTypeName(pin->PinpointType) + " " +
          std::to_string(pin->ObjectId) + ": " + jobName_);
      break;
    }
    case 2:
      Fail("the held job's place did not show");
      co_return;
    default:
      break;
  }

  Step("starting the held job");
  auto begun = [] { return game::QuestionController::IsShown(); };
  // Compares ids so that the pre-job screen of another job is not taken for the held one.
  auto isTheJob = [this](const game::PreJobController& pre) { return pre.Job_->JobId == jobId_; };
  const std::optional<std::string> why =
      co_await StartFromPreJob(begun, isTheJob, "the quiz did not begin");
  // An empty text is the good result here. A text with words is the reason for the failure, and no
  // value at all means that the start itself broke off.
  if (!why || !why->empty()) {
    Fail(why.value_or("the start broke"));
    co_return;
  }
  Say("the quiz began");

  Step("answering the quiz");
  // Question and slot come zero-based and are told from one: number 0 and slot 2 in a quiz of five
  // read "question 1 of 5: ... -> 3 ...".
  auto told = [this](const game::QuestionController& quiz, int number, size_t slot) {
    const game::Question& q = quiz.questions[static_cast<size_t>(number)].question;
    Say("question " + std::to_string(number + 1) + " of " + std::to_string(quiz.questions.size()) +
        ": " + q.question + " -> " + std::to_string(slot + 1) + " " + q.answers[slot].answer);
  };
  co_await AnswerEachQuestion(RightAnswer, told);
  // The post-job popup's instance serves as the sign that the quiz scene is over and the city is
  // back.
  auto results = [] { return game::PostJobController::Instance() != nullptr; };
  if (co_await engine::WithTimeout(engine::WaitUntil(results), kLoadSeconds)) {
    Fail("the city did not come back");
    co_return;
  }

  Step("waiting for the saved results");
  std::string notSaved;
  // Stays -1 when no earnings came, so a missing salary is not mistaken for a salary of 0. The
  // reason arrives separately in notSaved, and that is what fails the round.
  salary_ = (co_await SavedEarnings(&notSaved)).value_or(-1);
  if (!notSaved.empty()) {
    Fail(notSaved);
    co_return;
  }
  Say("saved: salary " + std::to_string(salary_));

  const int64_t coins = (co_await ContinueToTheCoins(false)).value_or(0);
  Say("coins before " + std::to_string(coinsBefore_) + ", after " + std::to_string(coins));
  // Both coin readings go into the outcome beside the salary: 100 coins before, a salary of 50 and
  // 150 after read "salary 50, coins 100 -> 150". The numbers are told, not checked against each
  // other.
  outcome_ = "opened by push, hired for " + jobName_ + ", played, salary " +
             std::to_string(salary_) + ", coins " + std::to_string(coinsBefore_) + " -> " +
             std::to_string(coins);
}

}  // namespace trekvale
