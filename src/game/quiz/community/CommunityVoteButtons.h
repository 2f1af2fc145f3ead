#pragma once
// The vote panel under a revealed question: up, or down with a comment of
// at least three characters that the question's author will read.
#include <cstddef>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class CommunityControllingController;
class GeneralInputTextField;

class CommunityVoteButtons : public engine::Behaviour {
 public:
  static constexpr const char* kVoteScript = "post_question_vote.php";
  static constexpr const char* kWriteCommentTerm =
      "Content Community/CONTENT_COMMUNITY_WRITE_COMMENT";
  static constexpr size_t kMinCommentCharacters = 3;
  static constexpr const char* kRefusedVoteLog = "The vote was not taken: no usable reply of ";

  engine::Ref<CommunityControllingController> Controller;
  int32_t QuestionId = 0;
  engine::Ref<engine::GameObject> RateUpButton;
  engine::Ref<engine::GameObject> RateUpDown;
  engine::Ref<engine::GameObject> CommentFieldContainer;
  engine::Ref<GeneralInputTextField> CommentField;
  engine::Ref<engine::GameObject> SendCommentButton;

  void OnEnable() override;

  void RateUpClick();
  void RateDownClick();
  void SendDownVote();
  void SaveVote(int VoteUp);

 private:
  void ShowVoteButtons(bool on);
};

}  // namespace game
