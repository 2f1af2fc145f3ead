/*
 * Passes a tap on to the popup's Close, which ignores it while the popup is closing or inactive.
 */
#include "game/services/SettingsLanguagePopupCloseButton.h"

#include "game/common/Messages.h"
#include "game/services/SettingsLanguagePopup.h"

namespace game {

void SettingsLanguagePopupCloseButton::Awake() {
  Handle(messages::kClicked, &SettingsLanguagePopupCloseButton::Clicked);
}

void SettingsLanguagePopupCloseButton::Clicked() {
  if (SelectPopup) SelectPopup->Close();
}

}  // namespace game
