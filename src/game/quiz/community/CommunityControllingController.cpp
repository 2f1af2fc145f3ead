/*
 * Runs the review as a loop over batches. StartControllingQuesitons fetches a batch and
 * StartControlling opens the screen; from then on LoadNextQuestion steps through the questions and
 * fetches again once they run out. An empty batch ends the loop through the hub. Each question
 * keeps its correct answer at index 0, and ShowQuestion spreads the answers over the slots.
 */
#include "game/quiz/community/CommunityControllingController.h"

#include <random>

#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/net/WwwManager.h"
#include "game/quiz/community/CommunityAnswer.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityIntro.h"
#include "game/quiz/community/CommunityNextQuestionButton.h"
#include "game/quiz/community/CommunityPlayerText.h"
#include "game/quiz/community/CommunityQuestionObject.h"
#include "game/quiz/community/CommunityVoteButtons.h"

namespace game {

namespace {

std::string Text(const Json& obj, const char* key) {
  const Json* v = JsonReader::Find(obj, key);
  // A missing member, or one that cannot be turned into text, becomes an empty string and does not
  // reject the question.
  return v ? JsonReader::ToString(*v).value_or("") : std::string();
}

}  // namespace

std::optional<std::vector<CommunityQuestion>> CommunityControllingController::ReadBatch(
    const std::optional<Json>& answer) {
  if (!CommunityReplyAccepted(answer)) return std::nullopt;
  const Json* data = JsonReader::Find(*answer, "data");
  if (!data || !data->is_array()) return std::nullopt;
  std::vector<CommunityQuestion> batch;
  for (const Json& entry : *data) {
    // A single entry that is no object discards the batch, and the questions already on hand stay
    // untouched.
    if (!entry.is_object()) return std::nullopt;
    CommunityQuestion q;
    q.QuestionId = CommunityWholeNumber(JsonReader::Find(entry, "id"));
    q.JobName = Text(entry, "job_name");
    q.Question = Text(entry, "question");
    // The order matters: the correct alternative goes in first, and ShowQuestion relies on index 0
    // being the right one. Four entries are pushed for every question, even when some are empty.
    for (const char* key :
         {"correct_alternative", "wrong_alternative1", "wrong_alternative2", "wrong_alternative3"})
      q.Answers.push_back(Text(entry, key));
    batch.push_back(std::move(q));
  }
  return batch;
}

void CommunityControllingController::StartControllingQuesitons(
    const std::function<void()>& failed) {
  // No vote can be given while the next batch is on its way.
  if (RateButtons) RateButtons->gameObject()->SetActive(false);
  engine::Ref<CommunityControllingController> self(this);
  // Taken before the request, so leaving the view in the meantime makes the reply stale. Without a
  // hub there is nothing to compare and the check is skipped.
  const uint64_t generation = Controller ? Controller->ViewGeneration() : 0;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kBatchScript, FormFields{},
      [self, generation, failed](const std::optional<Json>& answer) {
        if (!self) return;
        // A stale reply ends here without calling `failed`, as the screen that asked is no longer
        // the current one.
        if (self->Controller && !self->Controller->StillInView(generation, kBatchScript)) return;
        auto batch = ReadBatch(answer);
        if (!batch) {
          engine::Debug::LogWarning(
              std::string(kNoBatchLog) + kBatchScript + ": " +
              (answer ? WwwManager::LoggedBody(answer->dump()) : std::string("no reply")));
          // None has been shown by the request client already.
          if (answer) WwwManager::ReportUnusableReply(kBatchScript, "no list of questions");
          if (failed) failed();
          return;
        }
        self->QuestionsToControl = std::move(*batch);
        // The index has to go back to 0 before StartControlling, which loads the first question at
        // once.
        self->CurrentIndexNumber = 0;
        if (!self->QuestionsToControl.empty())
          self->StartControlling();
        else if (self->Controller)
          self->Controller->EndQuestionControlling();
      });
}

void CommunityControllingController::StartControlling() {
  if (Controller) {
    if (Controller->IntroContainer) Controller->IntroContainer->Close();
  }
  gameObject()->SetActive(true);
  if (Controller) {
    if (Controller->MenuButton) Controller->MenuButton->SetActive(true);
    if (Controller->CityButton) Controller->CityButton->SetActive(false);
  }
  // The hub switched them off while the reviewer was hidden; the
  // navigation buttons of the writer look after their own.
  for (engine::Collider2D* collider :
       gameObject()->GetComponentsInChildren<engine::Collider2D>(true))
    if (!collider->gameObject()->GetComponent<CommunityNextQuestionButton>())
      collider->set_enabled(true);
  LoadNextQuestion();
}

void CommunityControllingController::LoadNextQuestion() {
  if (RateButtons) RateButtons->gameObject()->SetActive(false);
  // Counted before the request goes out, so that the new batch's reply
  // always has the last word on the index.
  const int32_t index = CurrentIndexNumber++;
  // With a batch of three, the calls with index 0, 1 and 2 show a question and the fourth, with
  // index 3, requests a new batch. The question on screen stays until that reply arrives.
  if (index >= 0 && static_cast<size_t>(index) < QuestionsToControl.size()) {
    ShowQuestion(QuestionsToControl[static_cast<size_t>(index)]);
  } else {
    StartControllingQuesitons();
  }
}

void CommunityControllingController::ShowQuestion(const CommunityQuestion& question) {
  CurrentQuestion = question;
  ShowPlayerText(NameTitle.get(), question.JobName);
  if (Question) ShowPlayerText(Question->QuestionText.get(), question.Question);
  // Both bounds are inclusive, so four slots give a pick from 0 to 3.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(Answers.size()) - 1);
  const size_t correctSlot = static_cast<size_t>(pick(engine::World::Current().random()));
  size_t wrong = 1;
  for (size_t slot = 0; slot < Answers.size(); ++slot) {
    CommunityAnswer* answer = Answers[slot].get();
    // The correct slot takes source 0 and the others take 1, 2 and 3 in turn. With correctSlot 2,
    // slots 0 to 3 receive sources 1, 2, 0 and 3. The source is worked out before the null check,
    // so an absent slot still uses up its answer.
    const size_t source = slot == correctSlot ? 0 : wrong++;
    if (!answer) continue;
    answer->ResetControlQuestion();
    answer->CorrectAnswer = slot == correctSlot;
    ShowPlayerText(answer->QuestionText.get(),
                   source < question.Answers.size() ? question.Answers[source] : std::string());
  }
  gameObject()->SetActive(true);
  if (auto* fader = gameObject()->GetComponent<AlphaScript>()) fader->Animate(0, 1, kFadeSeconds);
}

// A tap on any slot reveals all four at once; which one was tapped plays no part. Passing false
// leaves the entry fields' text alone and changes only the look.
void CommunityControllingController::AnswerClicked() {
  for (const auto& answer : Answers) {
    if (!answer) continue;
    if (answer->CorrectAnswer)
      answer->SetCorrect(std::nullopt, false);
    else
      answer->SetWrong(std::nullopt, false);
  }
  if (!RateButtons) return;
  // The vote must carry the id of the question on screen, so it is set before the buttons appear.
  if (CurrentQuestion) RateButtons->QuestionId = CurrentQuestion->QuestionId;
  RateButtons->gameObject()->SetActive(true);
}

}  // namespace game
