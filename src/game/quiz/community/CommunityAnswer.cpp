/*
 * Runs one answer of a community question: the look it shows, the pulse of its input field, and
 * the tap it passes to the controller in control mode. The pulse and the tap on the field share
 * shouldHighlight, which keeps the pulse going until it is cleared.
 */
#include "game/quiz/community/CommunityAnswer.h"

#include "game/common/AlphaScript.h"
#include "game/common/Messages.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/quiz/community/CommunityController.h"
#include "game/ui/GeneralInputTextField.h"

namespace game {

void CommunityAnswer::Awake() { Handle(messages::kClicked, &CommunityAnswer::Clicked); }

// Shows the given look and hides the others. A null look hides all three.
void CommunityAnswer::ShowLook(engine::GameObject* look) {
  for (const auto& l : {CorrectSprite, WrongSprite, StandardSprite})
    if (l) l->SetActive(l.get() == look);
}

void CommunityAnswer::SetCorrect(const std::optional<std::string>& text, bool shouldSetText) {
  // Only a missing text falls back to the translated term; an empty one is used as given.
  if (shouldSetText && InputField)
    InputField->ResetField(text ? *text : TrekvaleManager::GetTranslatedTerm(kCorrectTerm));
  ShowLook(CorrectSprite.get());
}

void CommunityAnswer::SetWrong(const std::optional<std::string>& text, bool shouldSetText) {
  if (shouldSetText && InputField)
    InputField->ResetField(text ? *text : TrekvaleManager::GetTranslatedTerm(kWrongTerm));
  ShowLook(WrongSprite.get());
}

void CommunityAnswer::ResetControlQuestion() {
  CorrectAnswer = false;
  ShowLook(StandardSprite.get());
}

engine::Routine CommunityAnswer::DoHighlight(float startDelay) {
  float delay = startDelay;
  // The flag is tested once per pulse, and the start delay applies to the first pulse only.
  while (shouldHighlight) {
    if (delay > 0) co_await Yielders::Get(delay);
    delay = 0;
    if (!InputAlphaScript) co_return;
    InputAlphaScript->set_enabled(true);
    InputAlphaScript->Animate(1, 0, kFadeSeconds);
    co_await Yielders::Get(kFadeSeconds);
    InputAlphaScript->Animate(0, 1, kFadeSeconds);
    co_await Yielders::Get(kPulsePause);
  }
}

void CommunityAnswer::InputFieldClicked() {
  shouldHighlight = false;
  // Starts from the present alpha, so a field caught half faded does not jump.
  if (InputAlphaScript) InputAlphaScript->Animate(InputAlphaScript->alpha, 1, kFieldFadeIn);
}

void CommunityAnswer::Clicked() {
  if (ControlMode && Controller && Controller->ReviewAnswerClicked)
    Controller->ReviewAnswerClicked();
}

}  // namespace game
