#pragma once
// The question writer: one slot at a time, the stored questions of the job
// first and a new one after them. Each question is stored on the backend
// as it is written; a job is complete once a finish tap stores a question
// and the job holds the minimum.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/quiz/community/CommunityJob.h"

namespace game {

class CommunityAnswer;
class CommunityController;
class CommunityNextQuestionButton;
class CommunityQuestionObject;
class CommunityReadCommentsButton;

class CommunityCreatingController : public engine::Behaviour {
 public:
  static constexpr const char* kSaveScript = "post_new_job_question.php";
  static constexpr const char* kQuestionTerm =
      "Content Community/CONTENT_COMMUNITY_FILL_IN_QUESTION";
  static constexpr const char* kApprovedTerm = "Content Community/CONTENT_COMMUNITY_APPROVED";
  static constexpr const char* kDeclinedTerm = "Content Community/CONTENT_COMMUNITY_NOT_APPROVED";
  static constexpr const char* kUnderReviewTerm =
      "Content Community/CONTENT_COMMUNITY_UNDER_REVIEW";
  static constexpr const char* kNotReviewedTerm =
      "Content Community/CONTENT_COMMUNITY_NOT_REVIEWED";
  static constexpr const char* kRefusedSaveLog = "The question was not stored: ";
  static constexpr float kFadeInSeconds = 0.5f;
  static constexpr float kPulseDelay = 2;

  engine::Ref<game::CommunityController> CommunityController;
  engine::Ref<engine::TextLabel> NameTitle;
  engine::Ref<engine::TextLabel> CounterText;
  engine::Ref<CommunityQuestionObject> Question;
  std::array<engine::Ref<CommunityAnswer>, 4> Answers;
  CommunityJob CurrentJob;
  std::optional<CommunityQuestion> CurrentQuestion;
  int32_t MinimumQuestions = 10;
  int32_t currentQuestionNumber = 0;
  engine::Ref<engine::GameObject> StatusContainer;
  engine::Ref<engine::TextLabel> StatusText;
  engine::Ref<CommunityReadCommentsButton> ReadCommentsButton;
  engine::Ref<CommunityNextQuestionButton> PreviousQuestionButton;
  engine::Ref<CommunityNextQuestionButton> NextButton;
  engine::Ref<CommunityNextQuestionButton> FinishButtons;
  engine::Ref<CommunityNextQuestionButton> UpdateQuestionButton;

  void Awake() override;
  // While writing, the hub shows its menu button instead of its city button.
  void OnEnable() override;
  void StartCreation(int32_t jobId, const std::string& jobName,
                     const std::optional<CommunityJob>& currentJob = std::nullopt);
  void LoadQuestion();
  void LoadNextQuestion();
  void LoadPreviousQuestion();
  void SaveQuestion(bool finishQuestions = false, bool stayOnSameQuestion = false);
  // A question is on its way to the backend; the navigation waits for it.
  bool Storing() const { return storing_; }
  void FieldChanged();
  void InactivateAllButtons();
  void SetAllQuestionIconsInactive();

 private:
  // `slot` is where the question was written when it was sent.
  void Saved(const std::optional<Json>& reply, CommunityQuestion question, size_t slot,
             bool finishQuestions, bool stayOnSameQuestion);
  bool AllFieldsChanged() const;
  void ShowPreviousButton();
  int32_t StoredQuestions() const;

  bool storing_ = false;
};

}  // namespace game
