#pragma once
// The reviewer: shows other players' questions one at a time like a quiz
// question, the correct answer in a random slot, reveals the answers on a
// tap and takes the player's vote; fetches the next batch when one is used
// up and hands back to the hub when the backend has nothing left.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/quiz/community/CommunityQuestion.h"

namespace game {

class CommunityAnswer;
class CommunityController;
class CommunityQuestionObject;
class CommunityVoteButtons;

class CommunityControllingController : public engine::Behaviour {
 public:
  static constexpr const char* kBatchScript = "get_questions_for_control.php";
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr const char* kNoBatchLog = "The review keeps its screen: no usable reply of ";

  engine::Ref<CommunityController> Controller;
  engine::Ref<engine::TextLabel> NameTitle;
  engine::Ref<CommunityQuestionObject> Question;
  std::array<engine::Ref<CommunityAnswer>, 4> Answers;
  std::vector<CommunityQuestion> QuestionsToControl;
  std::optional<CommunityQuestion> CurrentQuestion;
  int32_t CurrentIndexNumber = 0;
  engine::Ref<CommunityVoteButtons> RateButtons;

  // The batch in a "get_questions_for_control.php" reply, in reply order;
  // none when the reply is refused or its data is not a list of objects.
  static std::optional<std::vector<CommunityQuestion>> ReadBatch(const std::optional<Json>& reply);

  // `failed` runs when the batch could not be had, so its caller takes taps again.
  void StartControllingQuesitons(const std::function<void()>& failed = {});
  void StartControlling();
  void LoadNextQuestion();
  void AnswerClicked();

 private:
  void ShowQuestion(const CommunityQuestion& question);
};

}  // namespace game
