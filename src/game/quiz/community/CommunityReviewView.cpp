/*
 * Builds the view in which players judge questions written by others: a question, four answers and
 * a voting panel under one root, with the reviewer component holding references to its parts. Taps
 * on the vote buttons go to the panel, while taps on answers reach the reviewer through a callback
 * stored on the hub. The root starts inactive. The hub's start view has to exist beforehand for
 * the review button to be added.
 */
#include "game/quiz/community/CommunityReviewView.h"

#include <string>

#include "engine/Physics2D.h"
#include "game/common/AlphaScript.h"
#include "game/common/SceneKit.h"
#include "game/quiz/community/CommunityAnswer.h"
#include "game/quiz/community/CommunityControlQuestionsButton.h"
#include "game/quiz/community/CommunityController.h"
#include "game/quiz/community/CommunityControllingController.h"
#include "game/quiz/community/CommunityQuestionObject.h"
#include "game/quiz/community/CommunityScene.h"
#include "game/quiz/community/CommunityVoteButtons.h"
#include "game/ui/GeneralInputTextField.h"

namespace game {
namespace {

using community_build::AnswerField;
using community_build::Button;
using community_build::Call;
using community_build::LiteralLabel;
using community_build::QuestionField;
using scene::Child;

constexpr int kCommentCharacters = 300;
// Smaller z is nearer the camera, so -1 puts the reviewer in front of a start view at 0.
constexpr float kReviewerZ = -1;

CommunityVoteButtons* VotePanel(CommunityControllingController* reviewer,
                                engine::Transform* parent) {
  // The panel's middle at y -3 and its buttons' height of 0.8 put their top at -2.6, below the
  // last answer, which ends at -1.9.
  engine::GameObject* o = Child("RateButtons", parent, {0, -3, -0.1f});
  auto* panel = o->AddComponent<CommunityVoteButtons>();
  panel->Controller = reviewer;
  using V = CommunityVoteButtons;
  panel->RateUpButton = Button("RateUpButton", o->transform(), {-1.35f, 0, 0}, "Good question",
                               Call(panel, &V::RateUpClick), {2.4f, 0.8f});
  // The member is called RateUpDown, but it holds the button for a bad question and runs
  // RateDownClick.
  panel->RateUpDown = Button("RateUpDown", o->transform(), {1.35f, 0, 0}, "Bad question",
                             Call(panel, &V::RateDownClick), {2.4f, 0.8f});
  // The comment field and its send button take the same strip as the two vote buttons. The field
  // spans x -2.4 to 1 and the vote buttons -2.55 to -0.15 and 0.15 to 2.55, so the two sets must
  // not show together.
  engine::GameObject* container = Child("CommentFieldContainer", o->transform());
  engine::GameObject* fieldObject = Child("CommentField", container->transform(), {-0.7f, 0, 0});
  fieldObject->AddComponent<engine::BoxCollider2D>()->size = {3.4f, 0.8f};
  auto* label = fieldObject->AddComponent<engine::TextLabel>();
  // The label shows what the reviewer types, so tags stay visible as text.
  label->richText = false;
  auto* field = fieldObject->AddComponent<GeneralInputTextField>();
  field->tmp = label;
  field->maxChars = kCommentCharacters;
  panel->CommentField = field;
  panel->CommentFieldContainer = container;
  panel->SendCommentButton = Button("SendCommentButton", o->transform(), {1.95f, 0, 0}, "Send",
                                    Call(panel, &V::SendDownVote), {1.6f, 0.8f});
  container->SetActive(false);
  // The send button is not a child of the container, so it has to be switched on and off
  // separately.
  panel->SendCommentButton->SetActive(false);
  o->SetActive(false);
  return panel;
}

}  // namespace

CommunityControllingController* BuildCommunityReviewView(CommunityController* hub,
                                                         engine::Transform* parent) {
  // The start view stays up beneath the reviewer; nearer the camera, the
  // reviewer takes the taps where they overlap.
  engine::GameObject* root = Child("ContentControlling", parent, {0, 0, kReviewerZ});
  auto* reviewer = root->AddComponent<CommunityControllingController>();
  root->AddComponent<AlphaScript>();
  reviewer->Controller = hub;
  reviewer->NameTitle = LiteralLabel("NameTitle", root->transform(), {0, 3.8f, -0.05f});
  reviewer->Question = QuestionField("Question", root->transform(), {0, 3, 0});
  // The slots sit at y 1.8, 0.7, -0.4 and -1.5. With answers 0.8 high, a step of 1.1 leaves a gap
  // of 0.3, so neighbouring tap areas do not touch.
  for (int slot = 0; slot < 4; ++slot)
    reviewer->Answers[static_cast<size_t>(slot)] =
        AnswerField("Answer" + std::to_string(slot), root->transform(),
                    {0, 1.8f - 1.1f * static_cast<float>(slot), 0}, hub, true);
  reviewer->RateButtons = VotePanel(reviewer, root->transform());
  root->SetActive(false);
  // Without a hub the caller still gets a complete reviewer, but no answer callback and no review
  // button.
  if (!hub) return reviewer;
  hub->ContentControlling = root;
  engine::Ref<CommunityControllingController> ref(reviewer);
  // The callback stays on the hub, so it tests its reference in case the reviewer has been
  // destroyed.
  hub->ReviewAnswerClicked = [ref] {
    if (ref) ref->AnswerClicked();
  };
  if (hub->StartView) {
    // No action is passed: the component added next handles the tap and needs to know the
    // reviewer.
    engine::GameObject* button = Button("ControlQuestionsButton", hub->StartView->transform(),
                                        {0, 1, 0}, "Review questions");
    button->AddComponent<CommunityControlQuestionsButton>()->ControllingController = reviewer;
  }
  return reviewer;
}

}  // namespace game
