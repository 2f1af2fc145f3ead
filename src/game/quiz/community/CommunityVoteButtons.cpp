/*
 * Takes one vote on a question and posts it. An up vote goes out at once, while a down vote first
 * swaps the two buttons for the comment field and is posted by SendDownVote. Both end in SaveVote,
 * whose reply either loads the next question or, if none came, brings the vote buttons back.
 */
#include "game/quiz/community/CommunityVoteButtons.h"

#include <string>

#include "engine/Debug.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/WwwManager.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityControllingController.h"
#include "game/quiz/community/CommunityQuestion.h"
#include "game/ui/GeneralInputTextField.h"
#include "game/ui/InputTextField.h"

namespace game {

// Each time the panel is enabled it returns to the first step, so no comment or hidden button
// carries over from the previous question.
void CommunityVoteButtons::OnEnable() {
  ShowVoteButtons(true);
  if (CommentField) CommentField->ResetField(TrekvaleManager::GetTranslatedTerm(kWriteCommentTerm));
  if (CommentFieldContainer) CommentFieldContainer->SetActive(false);
  if (SendCommentButton) SendCommentButton->SetActive(false);
}

void CommunityVoteButtons::ShowVoteButtons(bool on) {
  if (RateUpButton) RateUpButton->SetActive(on);
  if (RateUpDown) RateUpDown->SetActive(on);
}

// The buttons go before the request is sent, so a second tap can't post the same vote twice.
void CommunityVoteButtons::RateUpClick() {
  ShowVoteButtons(false);
  SaveVote(1);
}

void CommunityVoteButtons::RateDownClick() {
  ShowVoteButtons(false);
  if (CommentFieldContainer) CommentFieldContainer->SetActive(true);
  if (SendCommentButton) SendCommentButton->SetActive(true);
}

// A comment that is too short is cleared and marked as an error, and nothing is sent: "ok" has 2
// characters and fails, "bad" has 3 and passes.
void CommunityVoteButtons::SendDownVote() {
  if (!CommentField ||
      text_entry::CharacterCount(CommentField->GetText()) < kMinCommentCharacters) {
    if (CommentField) {
      CommentField->ResetField();
      CommentField->SetError();
    }
    return;
  }
  if (CommentFieldContainer) CommentFieldContainer->SetActive(false);
  if (SendCommentButton) SendCommentButton->SetActive(false);
  SaveVote(0);
}

void CommunityVoteButtons::SaveVote(int VoteUp) {
  FormFields fields;
  fields.Set("qi", std::to_string(QuestionId));
  fields.Set("voteUp", VoteUp == 1 ? "1" : "0");
  if (VoteUp != 1 && CommentField) fields.Set("comment", CommentField->GetText());
  // The panel or hub may be gone when the reply arrives, hence the weak references. The view
  // generation is noted at sending time so that the reply can be matched to the view that asked
  // for it.
  engine::Ref<CommunityVoteButtons> self(this);
  engine::Ref<CommunityController> hub = Controller ? Controller->Controller : nullptr;
  const uint64_t generation = hub ? hub->ViewGeneration() : 0;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kVoteScript, std::move(fields),
      [self, hub, generation](const std::optional<Json>& answer) {
        if (!CommunityReplyAccepted(answer)) {
          engine::Debug::LogWarning(
              std::string(kRefusedVoteLog) + kVoteScript + ": " +
              (answer ? WwwManager::LoggedBody(answer->dump()) : std::string("no reply")));
          // A refusal is told here and stands; a reply that never came
          // was told by the request client, and the vote can be given again.
          if (answer)
            WwwManager::ReportUnusableReply(kVoteScript, "the vote was not taken");
          else if (self)
            self->ShowVoteButtons(true);
          return;
        }
        // An accepted vote that returns after the player has left that view must not load a
        // question there. Without a hub this check is skipped.
        if (hub && !hub->StillInView(generation, kVoteScript)) return;
        if (self && self->Controller) self->Controller->LoadNextQuestion();
      });
}

}  // namespace game
