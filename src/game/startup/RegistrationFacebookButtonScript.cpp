/*
 * Sends a click on a social-login button to the Apple login, the Facebook login or the panel that
 * offers both, depending on the two flags and on whether Apple sign-in is available.
 */
#include "game/startup/RegistrationFacebookButtonScript.h"

#include "engine/GameObject.h"
#include "game/common/Messages.h"
#include "game/common/OrvexTween.h"
#include "game/common/TrekvaleManager.h"
#include "game/startup/RegistrationScript.h"

namespace game {

void RegistrationFacebookButtonScript::Awake() {
  Handle(messages::kClicked, &RegistrationFacebookButtonScript::Clicked);
}

void RegistrationFacebookButtonScript::Clicked() {
  if (!registration) return;
  // Apple wins if both flags are set. With neither set, the click opens the choice only where
  // Apple sign-in is available and goes straight to Facebook elsewhere.
  if (Apple) {
    registration->LoginApple();
    return;
  }
  if (Facebook || !TrekvaleManager::AppleSignInAvaliable()) {
    registration->LoginFacebook();
    return;
  }
  // Both ways exist: this button folds away and the choice opens.
  if (engine::Transform* parent = transform()->parent())
    OrvexTween::Scale(parent->gameObject(), parent->localScale(), {0, 0, 0}, kCollapseSeconds,
                      OrvexTweenEase::EaseInOutSine);
  if (registration->OptionButtons) registration->OptionButtons->SetActive(true);
}

}  // namespace game
