/*
 * Reads the live quiz screens and puts what they show into plain text, without changing them. The
 * text goes out in two ways: whole-screen lines, gathered anew at each call of one header
 * function, and short descriptions of single game objects, given by describers registered with the
 * text view. Each group of line functions looks for its own screen and adds nothing when that
 * screen is not shown, so their results can be strung together freely. A describer answers nullopt
 * for an object it has no words for. No state is kept here between calls; everything is read from
 * the game's components and the currency manager.
 */
#include "QuizDescribers.h"

#include <cmath>
#include <sstream>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/economy/CurrencyManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/QuestionGameAward.h"
#include "game/quiz/QuestionHeaderBarSettings.h"
#include "game/quiz/QuizBoosters.h"
#include "game/quiz/ReportQuestion.h"
#include "game/quiz/ReportQuestionsPopup.h"
#include "game/quiz/ReportedQuestionListObject.h"
#include "game/quiz/community/CommunityAnswer.h"
#include "game/quiz/community/CommunityCommentListItem.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityControllingController.h"
#include "game/quiz/community/CommunityCreateJob.h"
#include "game/quiz/community/CommunityCreatingController.h"
#include "game/quiz/community/CommunityIntro.h"
#include "game/quiz/community/CommunityJobListItem.h"
#include "game/quiz/community/CommunityNextQuestionButton.h"
#include "game/quiz/community/CommunityQuestionObject.h"
#include "game/quiz/community/CommunityReadCommentsButton.h"
#include "game/quiz/community/CommunityResumeJobButton.h"
#include "game/quiz/community/CommunityUnfinishedJobsButton.h"
#include "game/quiz/community/CommunityVoteButtons.h"
#include "game/quiz/diploma/CityDiplomaCompletedAnimation.h"
#include "game/quiz/diploma/CityDiplomaHeaderBar.h"
#include "game/quiz/diploma/CityDiplomaPlayButton.h"
#include "game/quiz/diploma/CityDiplomaPopup.h"
#include "game/quiz/diploma/CityDiplomaProgress.h"
#include "game/quiz/diploma/CityDiplomaToplist.h"
#include "game/quiz/street/SingleQuestion2.h"
#include "game/quiz/street/SingleQuestion2Answer.h"
#include "game/quiz/street/SingleQuestion2BoosterButton.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/ui/FullScreenClaimController.h"
#include "game/ui/GeneralInputTextField.h"

namespace trekvale {
namespace {

// A label's text as shown, markup read only where the label reads it (a
// player's text is shown as typed); empty when the label is hidden.
std::string Text(const engine::Ref<engine::TextLabel>& label) {
  // A null label gives an empty string too, so callers hand over label fields unchecked and test
  // only for empty text.
  return label && Up(label->gameObject()) ? label->ParsedText() : std::string();
}

// Turns a fraction into a whole percentage, rounding halves away from zero: 0.125 gives 12.5 and
// so "13%". Nothing is clamped, so a share of 1.2 reads "120%" and a negative one keeps its sign.
std::string Percent(float share) {
  return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

// --- The job quiz: boosters and header markers.

std::string BoosterState(const game::QuizBoosterButton& button) {
  // The stock comes from the currency manager under the button's own type, not from a number on
  // the button.
  const int64_t owned = game::CurrencyManager::GetBoosters(button.Type());
  std::string s = std::string(button.Type()) + ", " + std::to_string(owned) + " owned";
  if (button.hasBeenUsed) s += ", used";
  // A button that can't be clicked is told as such whatever the stock. Only a clickable one with
  // nothing owned gets the second remark: the shop offer, unless the controller says the shop was
  // already opened. A button without a controller counts as not opened yet.
  if (!button.isClickable)
    s += ", not usable";
  else if (owned < 1)
    s += button.questionController && button.questionController->hasOpenedBuyBoosters
             ? ", none to use"
             : ", a tap offers the shop";
  return s;
}

// Adds at most one line: the streak for a city diploma run, or the header's markers for any other
// quiz.
void QuizLines(std::vector<std::string>& lines) {
  if (!game::QuestionController::IsShown()) return;
  game::QuestionController* quiz = game::QuestionController::Instance();
  if (!quiz || !Up(quiz->gameObject())) return;
  // A diploma run never reaches the header branch, even when its streak bar is missing; then no
  // line is added.
  if (quiz->IsCityDiploma()) {
    game::CityDiplomaHeaderBar* bar =
        quiz->CityDiplomaHeader
            ? quiz->CityDiplomaHeader->GetComponentInChildren<game::CityDiplomaHeaderBar>(true)
            : nullptr;
    if (bar)
      lines.push_back("Streak: " + std::to_string(bar->CurrentValue) + " of " +
                      std::to_string(bar->MaxValue) + " for level " +
                      std::to_string(quiz->cityDiplomaNumber) + ", best " +
                      std::to_string(bar->CurrentMaxValue) + ", tries left " +
                      std::to_string(bar->TriesLeft()) + (bar->Completed() ? "; reached" : ""));
  } else if (game::QuestionHeaderBarSettings* header = quiz->Header();
             header && Up(header->gameObject())) {
    std::ostringstream line;
    line << "Header:";
    const float length = header->AwardPositionMaxLength;
    // The award's place is measured from the marker itself: its x less the start, over the full
    // length. With a start of -200, a length of 400 and x at 100, that is 300 / 400, told as 75%.
    // The length has to be above zero, as it is the divisor.
    game::QuestionGameAward* award = quiz->DiplomaAward();
    if (award && Up(award->gameObject()) && length > 0) {
      const float share =
          (award->transform()->localPosition().x - header->AwardLeftStartPosition) / length;
      line << " award at " << Percent(share) << ", "
           << (Up(award->activeAward) ? "won" : "not won yet");
    } else {
      line << " no award";
    }
    if (Up(header->x2Object)) line << "; x2 for all right";
    // The key counts as present only while its marker stands left of x 1000; one that is up but
    // further right is told as "no key". Its percentage comes from the progress field, not from
    // its position as the award's does.
    if (Up(header->KeyObject) && header->KeyObject->transform()->localPosition().x < 1000)
      line << "; key at " << Percent(header->KeyProgress) << " (" << header->KeyAnswers << " right)"
           << (Up(quiz->chestKeyObject) ? ", earned" : "");
    else
      line << "; no key";
    lines.push_back(line.str());
  }
}

// --- Reports.

void ReportLines(std::vector<std::string>& lines) {
  // The total comes from the popup's own count, while the rows below are numbered as they are met,
  // so the two need not agree.
  game::ReportQuestionsPopup* popup = Shown<game::ReportQuestionsPopup>();
  if (!popup) return;
  lines.push_back("Reports: " + std::to_string(popup->numberOfQuestions) + " to send");
  int n = 0;
  for (game::ReportedQuestionListObject* row :
       popup->gameObject()->GetComponentsInChildren<game::ReportedQuestionListObject>(false)) {
    // Hidden rows are passed over before the number goes up, so the numbers stay without gaps: of
    // three rows with the middle one hidden, the others are reports 1 and 2.
    if (!Up(row->gameObject())) continue;
    std::string line = "Report " + std::to_string(++n) + ": " + row->ThisQuestion.question;
    if (row->DescriptionField) line += "; description \"" + row->DescriptionField->GetText() + "\"";
    line += Up(row->SentConfirm) ? "; sent" : "; to send";
    lines.push_back(line);
  }
}

// --- The city diploma.

std::string DiplomaLevel(const game::CityDiplomaPopup& p, int n) {
  // The popup holds its levels as separate numbered fields, picked here by n, which runs from 1.
  // Any n other than 1 or 2 reads the third level's fields, so a fourth level would need new cases
  // here.
  const int requirement = n == 1 ? p.Requirement1 : n == 2 ? p.Requirement2 : p.Requirement3;
  const int streak = n == 1 ? p.Streak1 : n == 2 ? p.Streak2 : p.Streak3;
  const int tickets = n == 1 ? p.Tickets1 : n == 2 ? p.Tickets2 : p.Tickets3;
  const bool completed = n == 1 ? p.Completed1 : n == 2 ? p.Completed2 : p.Completed3;
  const bool claimed = n == 1 ? p.Claimed1 : n == 2 ? p.Claimed2 : p.Claimed3;
  // The buttons count from 0, so level 1 has button 0. A level beyond the end of the list gets no
  // button and, unless completed, reads as locked.
  const size_t i = static_cast<size_t>(n - 1);
  const game::CityDiplomaPlayButton* button = i < p.Buttons.size() ? p.Buttons[i].get() : nullptr;
  std::string s = "Level " + std::to_string(n) + ": best streak " + std::to_string(streak) +
                  " of " + std::to_string(requirement) + "; ";
  // Completion is looked at first, so a completed level is never offered for play, and a claimed
  // chest is told only for a completed level. For the rest, the visible ticket container on the
  // button is what tells an open level from a locked one. The ticket price is the popup's, while
  // the 10 energy is fixed text here.
  if (completed)
    s += claimed ? "completed, chest claimed" : "completed, chest to claim";
  else if (button && Up(button->TicketsContainer))
    s += "play for " + std::to_string(tickets) + " tickets and 10 energy";
  else
    s += "locked";
  return s;
}

// The popup, the progress list, the toplist and the claim screen are tested one by one, so if
// several are shown together each adds its lines in this order.
void DiplomaLines(std::vector<std::string>& lines) {
  if (game::CityDiplomaPopup* popup = Shown<game::CityDiplomaPopup>()) {
    lines.push_back("City diploma: " + Text(popup->CityName) + "; tickets " +
                    std::to_string(game::CurrencyManager::Tickets()) + ", energy " +
                    std::to_string(game::CurrencyManager::Energy()));
    for (int n = 1; n <= game::CityDiplomaPopup::kLevels; ++n)
      lines.push_back(DiplomaLevel(*popup, n));
    if (popup->CompletedAnimation && Up(popup->CompletedAnimation->gameObject()))
      lines.push_back("Completed: level " + std::to_string(popup->CompletedAnimation->diplomaNo) +
                      (Up(popup->CompletedAnimation->TapToContinue) ? "; tap to continue" : ""));
  }
  if (game::CityDiplomaProgress* progress = Shown<game::CityDiplomaProgress>()) {
    // The list's rows are still walked while it reads "loading", so rows already there are told.
    lines.push_back("Diploma progress: bronze " + Text(progress->BronzeAmountText) + ", silver " +
                    Text(progress->SilverAmountText) + ", gold " +
                    Text(progress->GoldenAmountText) + (progress->Built() ? "" : "; loading"));
    for (game::CityDiplomaProgressItem* row :
         progress->gameObject()->GetComponentsInChildren<game::CityDiplomaProgressItem>(false)) {
      if (!Up(row->gameObject())) continue;
      std::string line = "City " + Text(row->Name) + ":";
      const char* names[] = {" bronze", " silver", " gold"};
      bool any = false;
      // Stops at the shorter of the row's medals and the three names. The names carry their own
      // leading space: with the first and third up, the line ends ": bronze gold", and with none
      // up ": none".
      for (size_t i = 0; i < row->Diplomas.size() && i < 3; ++i)
        if (Up(row->Diplomas[i])) {
          line += names[i];
          any = true;
        }
      lines.push_back(line + (any ? "" : " none"));
    }
  }
  if (game::CityDiplomaToplist* toplist = Shown<game::CityDiplomaToplist>()) {
    lines.push_back(std::string("Diploma toplist") + (toplist->Built() ? "" : ": loading"));
    for (game::CityDiplomaToplistItem* row :
         toplist->gameObject()->GetComponentsInChildren<game::CityDiplomaToplistItem>(false)) {
      if (!Up(row->gameObject())) continue;
      lines.push_back("Place " + Text(row->Position) + ": " + Text(row->Name) + ", streak " +
                      Text(row->Streak));
    }
  }
  // The summary is tested before readiness, so once the rewards are on show the line no longer
  // asks for a tap on the chest.
  if (game::FullScreenClaimController* claim = Shown<game::FullScreenClaimController>())
    lines.push_back(std::string("Claim: ") + (claim->SummaryShown() ? "the rewards"
                                              : claim->Ready()      ? "tap the chest"
                                                                    : "waiting for the rewards"));
}

// --- The street question.

void StreetLines(std::vector<std::string>& lines) {
  game::SingleQuestion2Controller* popup = Shown<game::SingleQuestion2Controller>();
  if (!popup) return;
  std::ostringstream line;
  line << "Street question: " << Text(popup->HeaderText) << "; energy "
       << game::CurrencyManager::Energy();
  // Without a question there is no pay, text or picture to read, so the line ends here and
  // everything below may use the question unchecked.
  if (!popup->Question) {
    line << "; loading";
    lines.push_back(line.str());
    return;
  }
  line << "; pays " << popup->Question->Salary << "; " << Text(popup->TimerText) << " s";
  if (popup->freezeTimerSecondsLeft > 0) line << ", frozen";
  // An answered question is told as answered even if it also counts as started. Before the start
  // neither is added, so the line asks for no answer yet.
  if (popup->Answered) {
    line << "; answered";
  } else if (popup->QuestionStarted) {
    line << "; answer by number";
  }
  lines.push_back(line.str());
  lines.push_back("Question: " + popup->Question->Question +
                  (popup->Question->ImageURL.empty() ? "" : " (with a picture)"));
}

// --- The community.

std::string Field(const game::GeneralInputTextField* field) {
  // A missing field reads as empty text.
  if (!field) return "";
  return field->GetText();
}

// The views are tested independently rather than as alternatives, so each one that is up adds its
// line. All of it depends on the hub being shown, the job and comment rows included.
void CommunityLines(std::vector<std::string>& lines) {
  game::CommunityController* hub = Shown<game::CommunityController>();
  if (!hub) return;
  if (Up(hub->StartView))
    lines.push_back(
        "Community: start; unfinished and declined jobs " +
        std::to_string(hub->UnfinishedJobsNumber) + ", minimum questions " +
        std::to_string(hub->ContentCreating ? hub->ContentCreating->MinimumQuestions : 0));
  if (Up(hub->CreateView)) lines.push_back("Community: create a job");
  if (Up(hub->CreateJobView)) {
    // The form is looked up under the view, and its error is added only while the error label
    // shows some text.
    auto* create = hub->CreateJobView->GetComponentInChildren<game::CommunityCreateJob>(true);
    std::string line = "Community: name the job";
    if (create && !Text(create->NameError).empty()) line += "; " + Text(create->NameError);
    lines.push_back(line);
  }
  if (game::CommunityCreatingController* writer = hub->ContentCreating.get();
      writer && Up(writer->gameObject())) {
    std::string line = "Community writing: " + writer->CurrentJob.JobName + "; question " +
                       Text(writer->CounterText);
    if (!Text(writer->StatusText).empty()) line += "; " + Text(writer->StatusText);
    lines.push_back(line);
  }
  // The review needs its controller up and a current question; between questions no line is added.
  if (auto* review =
          hub->ContentControlling
              ? hub->ContentControlling->GetComponent<game::CommunityControllingController>()
              : nullptr;
      review && Up(review->gameObject()) && review->CurrentQuestion) {
    lines.push_back("Community review: " + review->CurrentQuestion->JobName + ": " +
                    review->CurrentQuestion->Question);
  }
  if (Up(hub->UnfinishedJobsView)) lines.push_back("Community: your unfinished and declined jobs");
  if (Up(hub->FinishedJobsView)) lines.push_back("Community: your finished jobs");
  // Job rows, like the comments after them, are sought among all objects rather than under one
  // view, so the same loop serves whichever list shows them. The check on each row keeps hidden
  // ones out.
  for (game::CommunityJobListItem* row : engine::FindObjectsOfType<game::CommunityJobListItem>())
    if (Up(row->gameObject()))
      lines.push_back("Job " + Text(row->JobName) + ": " + Text(row->FinishedQuestions));
  for (game::CommunityCommentListItem* row :
       engine::FindObjectsOfType<game::CommunityCommentListItem>())
    if (Up(row->gameObject())) lines.push_back("Comment: " + Text(row->Comment));
  // The two remarks at the end are added to the message's line, so they are told only while the
  // message container is up.
  if (hub->IntroContainer && Up(hub->IntroContainer->gameObject())) {
    std::string line = "Community message: " + Text(hub->IntroContainer->IntroTitle);
    if (!Text(hub->IntroContainer->IntroText).empty())
      line += "; " + Text(hub->IntroContainer->IntroText);
    if (Up(hub->NewJobCreated)) line += "; the job is complete";
    if (Up(hub->NoQuestionsToControl)) line += "; nothing left to review";
    lines.push_back(line);
  }
}

// Goes through the community's components in a fixed order and returns at the first match, so an
// object carrying two of them is described by the earlier one.
std::optional<std::string> CommunityState(const engine::GameObject& go) {
  if (auto* answer = go.GetComponent<game::CommunityAnswer>()) {
    // In control mode the words follow the mark that is up, and stay neutral while neither is.
    // Otherwise they follow the answer's own flag, so right and wrong are told without any mark.
    if (answer->ControlMode) {
      if (Up(answer->CorrectSprite)) return std::string("right answer");
      if (Up(answer->WrongSprite)) return std::string("wrong answer");
      return std::string("an answer");
    }
    return std::string(answer->CorrectAnswer ? "the right answer" : "a wrong answer") +
           (Up(answer->Lock) ? ", locked" : "");
  }
  if (auto* button = go.GetComponent<game::CommunityNextQuestionButton>()) {
    // The flags are read in this order, so a button with both the finish and the back flag is told
    // as finishing. With none set it stores and goes on.
    if (button->IsFinishButton) return std::string("finish the job");
    if (button->IsBackButton) return std::string("previous question");
    if (button->IsUpdateButton) return std::string("store the changes");
    return std::string("store and next question");
  }
  if (auto* resume = go.GetComponent<game::CommunityResumeJobButton>())
    return "resume " + resume->JobName;
  if (go.GetComponent<game::CommunityReadCommentsButton>()) return std::string("read the comments");
  if (auto* badge = go.GetComponent<game::CommunityUnfinishedJobsButton>())
    return "unfinished jobs " + Text(badge->UnfishedJobsNumber);
  // The vote component sits on a parent, so every object below it gets here. Only the three
  // buttons themselves are named, by comparing addresses; the others fall through to the check
  // below.
  if (auto* votes = go.GetComponentInParent<game::CommunityVoteButtons>()) {
    if (votes->RateUpButton.get() == &go) return std::string("vote up");
    if (votes->RateUpDown.get() == &go) return std::string("vote down");
    if (votes->SendCommentButton.get() == &go) return std::string("send the down vote");
  }
  if (go.GetComponent<game::CommunityCreateJob>()) return std::string("create the job");
  return std::nullopt;
}

}  // namespace

// The order of the calls is the order of the lines in the output. With none of the screens shown
// the result is empty.
std::vector<std::string> QuizScreenLines() {
  std::vector<std::string> lines;
  QuizLines(lines);
  ReportLines(lines);
  DiplomaLines(lines);
  StreetLines(lines);
  CommunityLines(lines);
  return lines;
}

// Registers the screen lines once and then one describer for each kind of object. The lambdas
// capture nothing and look their component up at each call, so they hold no pointer into a screen
// that may have closed.
void AddQuizDescribers(TextView& view) {
  view.AddHeader(QuizScreenLines);
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    auto* button = go.GetComponent<game::QuizBoosterButton>();
    if (!button) return std::nullopt;
    return BoosterState(*button);
  });
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    auto* flag = go.GetComponent<game::ReportQuestion>();
    if (!flag) return std::nullopt;
    return std::string(flag->clicked ? "flagged" : "flag this question");
  });
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    auto* button = go.GetComponent<game::ReportQuestionListButton>();
    if (!button) return std::nullopt;
    return std::string(button->isMissSpelled ? "send: badly written" : "send: another fault");
  });
  // Every text field: what it holds, and whether typed text goes there.
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    auto* field = go.GetComponent<game::GeneralInputTextField>();
    if (!field) return std::nullopt;
    // An empty field is told without quotes: "field" or "field, selected" alone, and with text for
    // example field, selected: "Rome".
    return std::string(field->Selected() ? "field, selected" : "field") +
           (field->GetText().empty() ? std::string() : ": \"" + Field(field) + "\"");
  });
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    auto* button = go.GetComponent<game::CityDiplomaPlayButton>();
    if (!button) return std::nullopt;
    game::CityDiplomaPopup* popup = go.GetComponentInParent<game::CityDiplomaPopup>();
    if (!popup) return std::string("play");
    // The level is the button's place in the popup's list plus one, so the second button plays
    // level 2. The price is the button's own label as shown. A button outside a popup, or not in
    // its list, is just "play".
    for (size_t i = 0; i < popup->Buttons.size(); ++i)
      if (popup->Buttons[i].get() == button)
        return "plays level " + std::to_string(i + 1) + " for " + Text(button->TicketsPrice) +
               " tickets";
    return std::string("play");
  });
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    game::CityDiplomaPopup* popup = go.GetComponentInParent<game::CityDiplomaPopup>();
    if (!popup) return std::nullopt;
    // Only the chest containers themselves match, not objects inside them. A missing container is
    // null and can't equal the address of a real object.
    const engine::GameObject* chests[] = {
        popup->ChestContainer1.get(), popup->ChestContainer2.get(), popup->ChestContainer3.get()};
    for (int i = 0; i < 3; ++i)
      if (chests[i] == &go) return "chest of level " + std::to_string(i + 1);
    return std::nullopt;
  });
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    auto* answer = go.GetComponent<game::SingleQuestion2Answer>();
    if (!answer) return std::nullopt;
    // A removed answer is told as removed before its marks are looked at.
    if (answer->IsDisabled) return std::string("removed");
    // A mark counts only once its image has some opacity; one that is up but fully transparent
    // leaves the answer neutral.
    if (Up(answer->CorrectImage) && answer->CorrectImage->alpha > 0) return std::string("right");
    if (Up(answer->IncorrectImage) && answer->IncorrectImage->alpha > 0)
      return std::string("wrong");
    return std::string("answer");
  });
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    auto* booster = go.GetComponent<game::SingleQuestion2BoosterButton>();
    if (!booster) return std::nullopt;
    return booster->BoosterType + ", " +
           std::to_string(game::CurrencyManager::GetBoosters(booster->BoosterType)) + " owned";
  });
  view.AddDescriber(CommunityState);
}

}  // namespace trekvale
