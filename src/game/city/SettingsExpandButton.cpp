/*
 * Flips the animator's expanded parameter on either tap message.
 */
#include "game/city/SettingsExpandButton.h"

#include "engine/PlayerPrefs.h"
#include "game/common/Messages.h"

namespace game {

void SettingsExpandButton::Awake() {
  Handle(messages::kClicked, &SettingsExpandButton::Clicked);
  Handle(messages::kTutorialClicked, &SettingsExpandButton::TutorialClicked);
}

void SettingsExpandButton::Clicked() {
  // A flag that was never saved reads as 0, so a new player's taps, the tutorial's included,
  // change nothing.
  if (engine::PlayerPrefs::GetInt(kAnsweredPref, 0) == 0 || !SettingsAnimator) return;
  SettingsAnimator->SetBool(kExpandedParameter, !SettingsAnimator->GetBool(kExpandedParameter));
}

void SettingsExpandButton::TutorialClicked() { Clicked(); }

}  // namespace game
