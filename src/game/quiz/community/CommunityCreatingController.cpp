/*
 * Drives the writer: it loads one question slot at a time, decides from its status what can be
 * edited, and saves it to the backend. currentQuestionNumber counts from 1, while
 * CurrentJob.Questions is indexed from 0; a number past the stored questions means a new, empty
 * slot. CurrentQuestion is set only for a stored slot, and that decides whether an edit offers an
 * update or a new save. A successful save writes the question into CurrentJob first and then
 * finishes the job, stays on the slot or loads the next one.
 */
#include "game/quiz/community/CommunityCreatingController.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "game/common/AlphaScript.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/WwwManager.h"
#include "game/quiz/community/CommunityAnswer.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityIntro.h"
#include "game/quiz/community/CommunityNextQuestionButton.h"
#include "game/quiz/community/CommunityQuestionObject.h"
#include "game/quiz/community/CommunityReadCommentsButton.h"
#include "game/ui/GeneralInputTextField.h"

namespace game {
namespace {

void SetActive(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void SetTappable(engine::Component* c, bool on) {
  if (!c) return;
  // Looks only at the component's own object, so colliders on children keep their state.
  if (auto* collider = c->gameObject()->GetComponent<engine::Collider2D>())
    collider->set_enabled(on);
}

std::string FieldText(const engine::Ref<GeneralInputTextField>& field) {
  // A missing field reads as an empty string, which lets SaveQuestion build its record without
  // checking each slot.
  return field && field->tmp ? field->tmp->text : std::string();
}

}  // namespace

void CommunityCreatingController::Awake() {
  Handle(GeneralInputTextField::kFieldChanged, &CommunityCreatingController::FieldChanged);
  for (const auto& answer : Answers)
    if (answer && answer->InputAlphaScript) answer->InputAlphaScript->set_enabled(false);
  InactivateAllButtons();
}

void CommunityCreatingController::OnEnable() {
  if (!CommunityController) return;
  if (CommunityController->MenuButton) CommunityController->MenuButton->SetActive(true);
  if (CommunityController->CityButton) CommunityController->CityButton->SetActive(false);
}

int32_t CommunityCreatingController::StoredQuestions() const {
  return static_cast<int32_t>(CurrentJob.Questions.size());
}

// Opens the writer on a new job or, when currentJob is given, on a stored one. The branches set
// the number one too low, because it is raised just before LoadQuestion.
void CommunityCreatingController::StartCreation(int32_t jobId, const std::string& jobName,
                                                const std::optional<CommunityJob>& currentJob) {
  if (currentJob) {
    CurrentJob = *currentJob;
    const int32_t stored = StoredQuestions();
    // With a minimum of 10, a job with 4 stored questions gets 4 here and opens on question 5, the
    // first empty slot. A job with 10 gets 0 and opens on question 1 for looking through.
    currentQuestionNumber = stored < MinimumQuestions ? stored : 0;
  } else {
    CurrentJob = CommunityJob{};
    CurrentJob.JobId = jobId;
    CurrentJob.JobName = jobName;
    CurrentQuestion.reset();
    currentQuestionNumber = 0;
  }
  if (NameTitle) NameTitle->text = jobName;
  if (CommunityController && CommunityController->IntroContainer)
    CommunityController->IntroContainer->Close();
  // The naming view's hide animation does not take it down.
  if (CommunityController && CommunityController->CreateJobView)
    CommunityController->CreateJobView->SetActive(false);
  gameObject()->SetActive(true);
  // The slot decides about the navigation buttons and the entry fields.
  for (auto* collider : gameObject()->GetComponentsInChildren<engine::Collider2D>(true)) {
    engine::GameObject* o = collider->gameObject();
    // The entry fields must be left out, or a locked question's fields could become tappable
    // before its status is looked at.
    if (!o->GetComponent<CommunityNextQuestionButton>() &&
        !o->GetComponent<GeneralInputTextField>())
      collider->set_enabled(true);
  }
  ++currentQuestionNumber;
  LoadQuestion();
}

void CommunityCreatingController::LoadQuestion() {
  if (ReadCommentsButton) ReadCommentsButton->gameObject()->SetActive(false);
  if (CounterText)
    CounterText->text =
        std::to_string(currentQuestionNumber) + "/" + std::to_string(MinimumQuestions);
  // With 3 stored questions, number 3 shows index 2 and number 4 is a new slot. The lower bound
  // keeps the index below from going negative.
  const bool stored = currentQuestionNumber >= 1 && StoredQuestions() >= currentQuestionNumber;
  if (stored) {
    CurrentQuestion = CurrentJob.Questions[static_cast<size_t>(currentQuestionNumber - 1)];
    // Stays in place for NotControlled, whose case sets no term of its own.
    const char* term = kNotReviewedTerm;
    switch (CurrentQuestion->Status) {
      case QuestionStatus::Approved:
        term = kApprovedTerm;
        break;
      case QuestionStatus::Declined:
        term = kDeclinedTerm;
        // The comments button was hidden at the top and comes back only for a declined question
        // that has comments.
        if (CurrentQuestion->Comments && !CurrentQuestion->Comments->empty() &&
            ReadCommentsButton) {
          ReadCommentsButton->Comments = *CurrentQuestion->Comments;
          ReadCommentsButton->gameObject()->SetActive(true);
        }
        break;
      case QuestionStatus::UnderControl:
        term = kUnderReviewTerm;
        break;
      case QuestionStatus::NotControlled:
        break;
    }
    if (StatusText) StatusText->text = TrekvaleManager::GetTranslatedTerm(term);
    SetActive(StatusContainer.get(), true);
    if (NextButton) {
      NextButton->SetButtonActive();
      // A stored question has nothing new to save when the player moves on, so the next button is
      // active at once.
      NextButton->SkipSaving = true;
    }
  } else {
    SetActive(StatusContainer.get(), false);
    if (NextButton) {
      NextButton->SkipSaving = false;
      // A new slot has to be filled in first; FieldChanged activates the button again.
      NextButton->SetButtonInactive();
    }
    // With no current question, FieldChanged takes the path for new questions and SaveQuestion
    // sends -1 as the id.
    CurrentQuestion.reset();
  }

  SetAllQuestionIconsInactive();
  if (stored) {
    const CommunityQuestion& q = *CurrentQuestion;
    // Questions under review or approved are read-only; declined and not yet controlled ones can
    // be edited.
    const bool locked =
        q.Status == QuestionStatus::UnderControl || q.Status == QuestionStatus::Approved;
    if (Question) {
      if (Question->InputField) Question->InputField->ResetField(q.Question);
      SetActive(Question->HighlightFinger.get(), false);
      SetTappable(Question->InputField.get(), !locked);
      SetActive(Question->LockIcon.get(), locked);
      // Red stands for declined and green for approved; the two remaining statuses share orange.
      engine::GameObject* icon = q.Status == QuestionStatus::Declined ? Question->RedIcon.get()
                                 : q.Status == QuestionStatus::Approved
                                     ? Question->GreenIcon.get()
                                     : Question->OrangeIcon.get();
      SetActive(icon, true);
    }
    for (size_t i = 0; i < Answers.size(); ++i) {
      CommunityAnswer* answer = Answers[i].get();
      if (!answer) continue;
      SetTappable(answer->InputField.get(), !locked);
      SetActive(answer->Lock.get(), locked);
      SetActive(answer->Pen.get(), !locked);
      // A missing answer is passed as an empty text rather than as no text, since no text would
      // bring up the placeholder.
      const std::string text = i < q.Answers.size() ? q.Answers[i] : std::string();
      // Slot 0 holds the correct answer throughout the writer: here, in the placeholders and in
      // the saved form.
      if (i == 0)
        answer->SetCorrect(text);
      else
        answer->SetWrong(text);
    }
  } else {
    if (Question) {
      if (Question->InputField)
        Question->InputField->ResetField(TrekvaleManager::GetTranslatedTerm(kQuestionTerm));
      // The finger and the pulse below guide the player on the first question only.
      SetActive(Question->HighlightFinger.get(), currentQuestionNumber == 1);
      SetTappable(Question->InputField.get(), true);
    }
    for (size_t i = 0; i < Answers.size(); ++i) {
      CommunityAnswer* answer = Answers[i].get();
      if (!answer) continue;
      SetTappable(answer->InputField.get(), true);
      SetActive(answer->Lock.get(), false);
      SetActive(answer->Pen.get(), false);
      if (i == 0)
        answer->SetCorrect();
      else
        answer->SetWrong();
      if (currentQuestionNumber == 1) answer->StartCoroutine(answer->DoHighlight(kPulseDelay));
    }
  }

  SetActive(NextButton ? NextButton->gameObject() : nullptr, true);
  if (auto* fade = gameObject()->GetComponent<AlphaScript>()) fade->Animate(0, 1, kFadeInSeconds);
  // These three are hidden on every load. Only the previous button can return straight away; the
  // other two wait for an edit or a save.
  SetActive(FinishButtons ? FinishButtons->gameObject() : nullptr, false);
  SetActive(UpdateQuestionButton ? UpdateQuestionButton->gameObject() : nullptr, false);
  SetActive(PreviousQuestionButton ? PreviousQuestionButton->gameObject() : nullptr, false);
  ShowPreviousButton();
}

void CommunityCreatingController::ShowPreviousButton() {
  // Question 1 has nothing before it, so the button appears from question 2 on.
  if (!PreviousQuestionButton || currentQuestionNumber <= 1) return;
  PreviousQuestionButton->gameObject()->SetActive(true);
  PreviousQuestionButton->IsClicked = false;
}

void CommunityCreatingController::LoadNextQuestion() {
  ++currentQuestionNumber;
  LoadQuestion();
}

void CommunityCreatingController::LoadPreviousQuestion() {
  // Expects a number above 1, which holds as long as the call comes from the previous button,
  // shown only from question 2.
  --currentQuestionNumber;
  LoadQuestion();
}

// True only when the question and all four answers have been edited. A missing field counts as
// unedited, so an incomplete set of fields never passes.
bool CommunityCreatingController::AllFieldsChanged() const {
  if (!Question || !Question->InputField || !Question->InputField->Changed) return false;
  for (const auto& answer : Answers)
    if (!answer || !answer->InputField || !answer->InputField->Changed) return false;
  return true;
}

void CommunityCreatingController::FieldChanged() {
  // An id of at least 1 marks a question the backend already knows: one edited field is enough to
  // offer the update. The finish buttons give way until that update is saved.
  if (CurrentQuestion && CurrentQuestion->QuestionId >= 1) {
    SetActive(UpdateQuestionButton ? UpdateQuestionButton->gameObject() : nullptr, true);
    SetActive(FinishButtons ? FinishButtons->gameObject() : nullptr, false);
  } else {
    // Happens on the first edit, before the completeness check, so a new question is no longer
    // treated as one that can be skipped.
    if (NextButton) NextButton->SkipSaving = false;
    if (!AllFieldsChanged()) return;
    if (NextButton) NextButton->SetButtonActive();
    // The second condition covers the question being written: with a minimum of 10 and 9 stored,
    // number 10 is not counted yet, but saving it completes the job.
    if (StoredQuestions() >= MinimumQuestions || currentQuestionNumber >= MinimumQuestions)
      SetActive(FinishButtons ? FinishButtons->gameObject() : nullptr, true);
  }
  ShowPreviousButton();
}

void CommunityCreatingController::SaveQuestion(bool finishQuestions, bool stayOnSameQuestion) {
  // One save at a time: a second tap on a new question before the reply would send -1 again and
  // ask for another question.
  if (storing_) return;
  // A fresh record with only the texts. Status and comments of an edited question are not carried
  // over, so it takes the type's defaults once it is stored.
  CommunityQuestion question;
  question.Question = FieldText(Question ? Question->InputField : nullptr);
  for (const auto& answer : Answers)
    question.Answers.push_back(FieldText(answer ? answer->InputField : nullptr));
  FormFields fields;
  fields.Set("ji", std::to_string(CurrentJob.JobId));
  fields.Set("question", question.Question);
  // Indexing up to 3 is valid because the loop above pushes an entry for every slot, including
  // absent ones.
  fields.Set("correct", question.Answers[0]);
  fields.Set("wrong1", question.Answers[1]);
  fields.Set("wrong2", question.Answers[2]);
  fields.Set("wrong3", question.Answers[3]);
  fields.Set("question_id", CurrentQuestion && CurrentQuestion->QuestionId > 0
                                ? std::to_string(CurrentQuestion->QuestionId)
                                : "-1");
  // Question 5 goes to slot 4. It is fixed here because the player may move to another question
  // before the reply arrives; the max keeps a number below 1 from wrapping around in the unsigned
  // type.
  const size_t slot = static_cast<size_t>(std::max(currentQuestionNumber, 1) - 1);
  engine::Ref<CommunityCreatingController> self(this);
  engine::Ref<game::CommunityController> hub = CommunityController;
  const uint64_t generation = hub ? hub->ViewGeneration() : 0;
  storing_ = true;
  WwwManager::DoPostJson(WwwManager::API_URL() + kSaveScript, fields,
                         [self, hub, generation, question, slot, finishQuestions,
                          stayOnSameQuestion](const std::optional<Json>& reply) {
                           if (!self) return;
                           // Released before the stale check, otherwise leaving the writer during
                           // a save would block every later save.
                           self->storing_ = false;
                           // The question is stored; a writer that was left
                           // opens again on the backend's record of the job.
                           if (hub && !hub->StillInView(generation, kSaveScript)) return;
                           self->Saved(reply, question, slot, finishQuestions, stayOnSameQuestion);
                         });
}

// Takes the question by value, as it was when sent, and adds the id from the reply. The entry
// fields are not read again, so later typing does not slip into the stored record.
void CommunityCreatingController::Saved(const std::optional<Json>& reply,
                                        CommunityQuestion question, size_t slot,
                                        bool finishQuestions, bool stayOnSameQuestion) {
  const Json* data = CommunityReplyAccepted(reply) ? JsonReader::Find(*reply, "data") : nullptr;
  const auto id = data && data->is_object()
                      ? ReadWholeNumber(JsonReader::Find(*data, "question_id"))
                      : std::nullopt;
  // Ids below 1 are refused along with missing ones, because the rest of the writer reads such an
  // id as "not stored".
  if (!id || *id < 1) {
    engine::Debug::LogWarning(std::string(kRefusedSaveLog) + (reply ? "refused" : "no reply"));
    // None has been shown by the request client already; the slot keeps
    // what the player wrote.
    if (reply) WwwManager::ReportUnusableReply(kSaveScript, "no question id");
    return;
  }
  question.QuestionId = *id;
  // Saving an existing slot replaces its entry; a slot past the end is appended, which raises the
  // stored count used for `complete`.
  if (slot < CurrentJob.Questions.size())
    CurrentJob.Questions[slot] = question;
  else
    CurrentJob.Questions.push_back(question);
  const bool complete = StoredQuestions() >= MinimumQuestions;
  // Finishing needs the minimum as well. A finish request with 8 of 10 questions falls through to
  // the branches below and the writer stays open.
  if (finishQuestions && complete) {
    if (CommunityController) CommunityController->EndJobCreating();
  } else if (stayOnSameQuestion) {
    SetActive(UpdateQuestionButton ? UpdateQuestionButton->gameObject() : nullptr, false);
    // After an update in place, finishing is offered again only if the job has enough questions.
    SetActive(FinishButtons ? FinishButtons->gameObject() : nullptr, complete);
  } else {
    // The slot's own number is slot + 1, so the next question is slot + 2: saving slot 4, which is
    // question 5, loads question 6. It counts from the saved slot, not from the question shown
    // now.
    currentQuestionNumber = static_cast<int32_t>(slot) + 2;
    LoadQuestion();
  }
}

// Hides the navigation until a slot is loaded; LoadQuestion brings back the buttons that suit it.
// Awake and the hub's EndJobCreating both use it.
void CommunityCreatingController::InactivateAllButtons() {
  for (const auto& button :
       {PreviousQuestionButton, NextButton, FinishButtons, UpdateQuestionButton})
    if (button) button->gameObject()->SetActive(false);
}

// Clears the lock as well as the three status icons, so nothing from the previous slot remains
// when a new question shows none of them.
void CommunityCreatingController::SetAllQuestionIconsInactive() {
  if (!Question) return;
  for (const auto& icon :
       {Question->RedIcon, Question->OrangeIcon, Question->GreenIcon, Question->LockIcon})
    SetActive(icon.get(), false);
}

}  // namespace game
