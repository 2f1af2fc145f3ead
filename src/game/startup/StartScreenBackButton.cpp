/*
 * Turns a tap or the Escape key into a step back on the start panel, with the controller's
 * ShowingRegistration flag deciding what back means. While the flag is false, Clicked switches to
 * the registration view and sets it; once it is true, taps do nothing and Escape opens the quit
 * question.
 */
#include "game/startup/StartScreenBackButton.h"

#include "engine/Input.h"
#include "engine/World.h"
#include "game/common/Messages.h"
#include "game/common/TrekvaleManager.h"
#include "game/startup/RegistrationButtonsController.h"
#include "game/ui/TextPopupScript.h"

namespace game {

void StartScreenBackButton::Awake() { Handle(messages::kClicked, &StartScreenBackButton::Clicked); }

void StartScreenBackButton::Clicked() {
  if (!ButtonsController || ButtonsController->ShowingRegistration) return;
  ButtonsController->SetTrigger(RegistrationButtonsController::kRegistrationViewTrigger);
  ButtonsController->ShowingRegistration = true;
}

void StartScreenBackButton::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || !ButtonsController) return;
  // The key that closes a message popup does nothing more, in either view.
  if (TextPopupScript::Showing() || popupWasShowing_) return;
  if (!ButtonsController->ShowingRegistration) {
    Clicked();
    return;
  }
  auto term = [](const char* t) { return TrekvaleManager::GetTranslatedTerm(t); };
  TextPopupScript::Show(
      term(kExitTitle), term(kExitText), term(kYesButton), [] { engine::World::Current().Quit(); },
      term(kNoButton), [] {});
}

// Records the popup state after Update, so a question opened by this frame's Escape already counts
// when the next Update runs.
void StartScreenBackButton::LateUpdate() { popupWasShowing_ = TextPopupScript::Showing(); }

}  // namespace game
