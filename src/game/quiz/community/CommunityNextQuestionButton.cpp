/*
 * Turns a tap on a navigation button into one call on the writer, picked by the button's flags.
 * IsClicked blocks further taps until the button is enabled again or SetButtonActive runs. A tap
 * while the writer is storing is dropped before IsClicked is set, so the next one still counts.
 */
#include "game/quiz/community/CommunityNextQuestionButton.h"

#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "game/common/Messages.h"
#include "game/quiz/community/CommunityCreatingController.h"

namespace game {
namespace {

void Look(engine::GameObject* o, float alpha, bool tappable) {
  if (auto* sprite = o->GetComponent<engine::SpriteRenderer>()) sprite->set_color({1, 1, 1, alpha});
  if (auto* collider = o->GetComponent<engine::Collider2D>()) collider->set_enabled(tappable);
}

}  // namespace

void CommunityNextQuestionButton::Awake() {
  Handle(messages::kClicked, &CommunityNextQuestionButton::Clicked);
}

void CommunityNextQuestionButton::OnEnable() { IsClicked = false; }

void CommunityNextQuestionButton::Clicked() {
  if (IsClicked || !CreatingController || CreatingController->Storing()) return;
  IsClicked = true;
  CommunityCreatingController* writer = CreatingController.get();
  // The first matching flag wins: back beats update, and update beats SkipSaving. A button with no
  // flag set saves and does not finish.
  if (IsBackButton) {
    writer->LoadPreviousQuestion();
  } else if (IsUpdateButton) {
    writer->SaveQuestion(false, true);
  } else if (SkipSaving) {
    writer->LoadNextQuestion();
  } else {
    writer->SaveQuestion(IsFinishButton, false);
  }
}

void CommunityNextQuestionButton::SetButtonActive() {
  IsClicked = false;
  Look(gameObject(), 1, true);
}

void CommunityNextQuestionButton::SetButtonInactive() { Look(gameObject(), kInactiveAlpha, false); }

}  // namespace game
