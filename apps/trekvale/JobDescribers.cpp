/*
 * Turns the state of the job screens into text lines and labels the objects on them.
 * AddJobDescribers gives the view one header function, JobScreenLines, and small lambdas that take
 * a game object and answer with a label, a rank or nothing. JobScreenLines passes a single vector
 * through one function per screen; each finds its own screen, returns without a line when that is
 * not up, and else appends, so call order is line order. The functions here keep no state between
 * calls and read the live objects each time.
 */
#include "JobDescribers.h"

#include <sstream>

#include "MiniGameDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/city/CityMenuItem.h"
#include "game/city/CityMenuJobsButton.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/ExitGamePopupScript.h"
#include "game/jobs/JobModel.h"
#include "game/jobs/JobSpinnerController.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/JobSpinnerWheel.h"
#include "game/jobs/JobSpinnerWheelArea.h"
#include "game/jobs/JobsController.h"
#include "game/jobs/NewspaperJob.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/jobs/PostJobController.h"
#include "game/jobs/PreJobController.h"
#include "game/minigames/framework/JobGameController.h"
#include "game/quiz/QuestionAnswer.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/QuestionObjectScript.h"

namespace trekvale {
namespace {

// Matched against a job's SceneName in JobKind; a job with another scene name is told as a game.
constexpr const char* kQuizScene = "Question";

// A label that is null or whose object is not up reads as empty, so text the player cannot see
// stays out of the lines. QuizLines relies on the empty string to leave whole parts out.
std::string Text(const engine::Ref<engine::TextLabel>& label) {
  return label && Up(label->gameObject()) ? label->text : std::string();
}

// The job's diploma as a player sees it on the newspaper and the card.
std::string Record(const game::JobModel& job) {
  // The diploma is tested first, so a job with both flags set reads "diploma earned"; Played
  // counts only without one.
  if (job.DiplomaSuccess) return "diploma earned";
  if (job.Played) return "tried, no diploma";
  return "not tried";
}

std::string Level(int level) { return "level " + std::to_string(level); }

void NewspaperLines(std::vector<std::string>& lines) {
  game::NewspaperPopup* paper = game::NewspaperPopup::Instance();
  if (!paper || !Up(paper->gameObject())) return;
  std::ostringstream head;
  head << "Newspaper: " << Text(paper->NewspaperName) << "; swap boosters "
       << game::CurrencyManager::GetBoosters("swap_jobs");
  lines.push_back(head.str());
  for (size_t i = 0; i < paper->Jobs.size(); ++i) {
    game::NewspaperJob* slot = paper->Jobs[i].get();
    // A null entry gets no line but keeps its number: with the second of three null, the lines
    // read Slot 1 and Slot 3.
    if (!slot) continue;
    std::ostringstream line;
    line << "Slot " << i + 1 << ": ";
    // The lock is tested before the job, so a locked slot tells what opens it even when it already
    // holds a job.
    if (!slot->IsSlotUnlocked()) {
      line << "locked, opens at " << slot->SlotUnlockedReq() << " street questions (answered "
           << game::NewspaperJob::AnsweredStreetQuestions() << ")";
    } else if (!slot->job) {
      line << "open, no job";
    } else {
      const game::JobModel& job = *slot->job;
      // What can be done with the slot is read from its buttons: the play button wins, then the
      // unlock button, and with neither up the job is simply played for today.
      line << job.Name << "; " << JobKind(job) << "; " << Level(job.JobLevel) << "; " << Record(job)
           << "; "
           << (Up(slot->PlayButton)     ? "play"
               : Up(slot->UnlockButton) ? "played today, a video plays it again"
                                        : "played today");
    }
    lines.push_back(line.str());
  }
}

void WheelLines(std::vector<std::string>& lines) {
  game::JobSpinnerController* spinner = Shown<game::JobSpinnerController>();
  if (!spinner) return;
  std::ostringstream head;
  // Spinning wins over SpinEnabled, so a wheel in motion is not offered for another spin; with
  // both false it "waits".
  head << "Wheel: "
       << (spinner->spinning      ? "spinning"
           : spinner->SpinEnabled ? "spin"
                                  : "waits")
       << "; magnet boosters " << game::CurrencyManager::GetBoosters("magnet") << ", swap boosters "
       << game::CurrencyManager::GetBoosters("swap_jobs");
  lines.push_back(head.str());
  for (const auto& ref : spinner->WheelAreas) {
    game::JobSpinnerWheelArea* band = ref.get();
    if (!band) continue;
    std::ostringstream line;
    // WheelOrder counts from 0, so order 0 is Band 1. The lines themselves follow the order of
    // WheelAreas. The landed band is found by comparing pointers, so SelectedWheelArea has to
    // refer to the very object in that list.
    line << "Band " << band->WheelOrder + 1 << ": "
         << game::TrekvaleManager::GetTranslatedTerm(band->CategoryI2Name) << " (category "
         << band->CategoryId << "); " << (band->Locked ? "locked today" : "open")
         << (band->HasMagnet ? "; magnet" : "")
         << (spinner->SelectedWheelArea.get() == band ? "; landed" : "");
    lines.push_back(line.str());
  }
}

void CardLines(std::vector<std::string>& lines) {
  game::JobSpinnerSelectedJobOverlay* card = game::JobSpinnerSelectedJobOverlay::Instance();
  // The overlay can exist without a job or while hidden; the job is dereferenced right after, so
  // both are ruled out here.
  if (!card || !card->Job || !Up(card->gameObject())) return;
  const game::JobModel& job = *card->Job;
  std::ostringstream line;
  // The difficulty is not taken from the job but from which of the card's three markers is up, the
  // first one winning; "?" means none is.
  line << "Card: " << job.Name << "; " << JobKind(job) << "; difficulty "
       << (Up(card->Easy)     ? "easy"
           : Up(card->Medium) ? "medium"
           : Up(card->Hard)   ? "hard"
                              : "?")
       << "; " << Level(job.JobLevel) << "; " << Record(job) << "; costs "
       << game::CurrencyManager::JobEnergy() << " energy, you have "
       << game::CurrencyManager::Energy();
  // Having exactly the cost is enough: with a cost of 5, an energy of 5 adds nothing and an energy
  // of 4 adds the remark.
  if (game::CurrencyManager::JobEnergy() > game::CurrencyManager::Energy())
    line << "; not enough energy";
  lines.push_back(line.str());
}

void PreJobLines(std::vector<std::string>& lines) {
  game::PreJobController* screen = Shown<game::PreJobController>();
  if (!screen) return;
  // The screen can be up before its job is set; until then the name label is not read and the line
  // says "loading".
  lines.push_back("Pre-job: " + (screen->Job_ ? Text(screen->JobName) : std::string("loading")));
}

// The quiz as its header and card show it: the title, "n/N", the seconds
// left, the coins, and the question; its answers are numbered 1 to 4.
void QuizLines(std::vector<std::string>& lines) {
  if (!game::QuestionController::IsShown()) return;
  game::QuestionController* quiz = Shown<game::QuestionController>();
  if (!quiz) return;
  game::QuestionObjectScript* card = quiz->currentQuestionObject.get();
  std::ostringstream line;
  line << "Quiz: " << Text(quiz->nameText);
  // The card may still be null here; the header line is then written without its counter.
  if (card && !Text(card->CounterText).empty()) line << "; " << Text(card->CounterText);
  // Skipped when the label is hidden or blank, which keeps a bare " s" out of the line.
  if (const std::string seconds = Text(quiz->counterText); !seconds.empty())
    line << "; " << seconds << " s";
  // Unlike the other labels this one is read without the Up test, so its text is told even while
  // hidden; a null one reads as "0".
  line << "; coins " << (quiz->CashContainer ? quiz->CashContainer->text : "0");
  if (quiz->mayClick) line << "; answer by number";
  lines.push_back(line.str());
  // The header line is already in the vector, so a quiz whose card is not up is still told, just
  // without a question.
  if (!card || !Up(card->gameObject())) return;
  const bool picture = card->IsImageQuestion;
  // Picture questions and plain ones keep their text in different labels, so the kind must be
  // known before reading.
  const std::string question = Text(picture ? card->ImageQuestionText : card->QuestionText);
  if (question.empty()) return;
  lines.push_back("Question: " + question +
                  (!picture                         ? ""
                   : Up(card->QuestionImageLoading) ? " (picture loading)"
                                                    : " (with a picture)"));
}

void GameLines(std::vector<std::string>& lines) {
  game::JobGameController* game = game::JobGameController::Instance();
  if (!game || !Up(game->gameObject())) return;
  std::ostringstream line;
  // Adding 0.999 before the cast rounds the time up: 12.3 becomes 13.299 and shows 13, while 12.0
  // becomes 12.999 and shows 12. A player thus sees 0 only when practically no time is left.
  line << "Job game: " << game->JobName << "; earned " << game->earnings << " ("
       << game->SalaryPerItem << " an item, diploma at " << game->MinSuccessSalary << "); "
       << static_cast<int>(game->timeLeft + 0.999f) << " s left"
       << (game->timerRunning ? "" : ", paused");
  lines.push_back(line.str());
}

void PostJobLines(std::vector<std::string>& lines) {
  game::PostJobController* post = game::PostJobController::Instance();
  if (!post || !Up(post->gameObject())) return;
  std::ostringstream line;
  line << "Post-job: " << Text(post->JobName) << "; salary " << Text(post->JobEarnings);
  // The results have three diplomas, each with an earned mark. One earned mark is enough for
  // "earned"; a diploma up without a mark reads "not earned", and none up at all reads "not
  // shown".
  const bool earned =
      Up(post->Diploma1Earned) || Up(post->Diploma2Earned) || Up(post->Diploma3Earned);
  const bool diploma = Up(post->Diploma1) || Up(post->Diploma2) || Up(post->Diploma3);
  line << "; diploma " << (earned ? "earned" : diploma ? "not earned" : "not shown");
  if (Up(post->WalletContainer)) line << "; wallet " << Text(post->WalletAmount);
  if (Up(post->VideoBoostContainer)) line << "; video boost " << Text(post->VideoBoostAmount);
  line << (Up(post->TapToContinue) ? "; tap to continue" : "");
  lines.push_back(line.str());
}

// A greyed jobs button takes no tap and so gets no number: say why.
void JobsButtonLines(std::vector<std::string>& lines) {
  game::CityMenuJobsButton* button = Shown<game::CityMenuJobsButton>();
  auto* item = button ? button->GetComponent<game::CityMenuItem>() : nullptr;
  // An enabled button is left to its own numbered entry and a hidden one is not mentioned; only a
  // visible grey one needs the explanation.
  if (!item || item->ShownEnabled || item->hidden) return;
  // Only the time of day is looked at: a grey button outside the night is put down to energy
  // without reading the amount.
  lines.push_back(game::Player::Data().timeStatus == game::DayTime::Night
                      ? "Jobs button: greyed, no jobs at night; it opens again by day"
                      : "Jobs button: greyed, no energy left for a job");
}

}  // namespace

std::string JobKind(const game::JobModel& job) {
  return job.SceneName == kQuizScene ? std::string("quiz") : "game " + job.SceneName;
}

// A new screen's function belongs at its place in the stack of screens, not simply at the end,
// since the calls fix the order of the lines.
std::vector<std::string> JobScreenLines() {
  std::vector<std::string> lines;
  JobsButtonLines(lines);
  NewspaperLines(lines);
  WheelLines(lines);
  CardLines(lines);
  PreJobLines(lines);
  QuizLines(lines);
  GameLines(lines);
  for (std::string& line : MiniGameScreenLines()) lines.push_back(std::move(line));
  if (game::ExitGamePopupScript::Showing()) lines.push_back("Exit question: quit the job?");
  PostJobLines(lines);
  return lines;
}

// The lambdas capture nothing and find their screen anew from the object or an instance, so they
// stay valid however long the view keeps them.
void AddJobDescribers(TextView& view) {
  view.AddHeader(JobScreenLines);
  AddMiniGameDescribers(view);
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    auto* slot = go.GetComponentInParent<game::NewspaperJob>();
    if (!slot || !slot->job) return std::nullopt;
    // SlotIndex counts from 0, so index 2 is slot 3. NewspaperLines numbers by position in Jobs
    // instead; the two agree as long as SlotIndex equals that position.
    const int number = slot->SlotIndex + 1;
    // The slot was found through the parents, so other objects inside it get this far too;
    // comparing addresses limits the label to its two buttons.
    if (slot->PlayButton.get() == &go) return "plays slot " + std::to_string(number);
    if (slot->UnlockButton.get() == &go)
      return "a video lets slot " + std::to_string(number) + " be played again";
    return std::nullopt;
  });
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    game::JobSpinnerSelectedJobOverlay* card = game::JobSpinnerSelectedJobOverlay::Instance();
    if (!card || !card->Job || card->PlayButton.get() != &go) return std::nullopt;
    return "starts " + card->Job->Name;
  });
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    auto* button = go.GetComponent<game::QuestionAnswer>();
    if (!button) return std::nullopt;
    return "answer " + std::to_string(button->number);
  });
  // While the quiz is up its four answers are [1] to [4].
  view.AddRanker([](const engine::GameObject& go) -> std::optional<int> {
    auto* button = go.GetComponent<game::QuestionAnswer>();
    // The label above depends only on the component, but the rank also needs the quiz to be shown,
    // so answer buttons do not claim the numbers 1 to 4 at other times.
    if (!button || !game::QuestionController::IsShown()) return std::nullopt;
    return button->number;
  });
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    auto* item = go.GetComponent<game::JobGameItem>();
    // A taken item pays nothing more, and the pay is read through the controller, so an item
    // without one gets no label.
    if (!item || item->taken || !item->controller) return std::nullopt;
    return "pays " + std::to_string(item->controller->SalaryPerItem);
  });
  // The wheel spins by a drag across it.
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    if (!go.GetComponent<game::JobSpinnerWheel>()) return std::nullopt;
    return std::string("drag to spin");
  });
}

}  // namespace trekvale
