#include "game/services/SettingsLanguagePopupCloseButton.h"

#include "game/services/SettingsLanguagePopup.h"

namespace game {

void SettingsLanguagePopupCloseButton::Awake() {
  Handle("Clicked", &SettingsLanguagePopupCloseButton::Clicked);
}

void SettingsLanguagePopupCloseButton::Clicked() {
  if (SelectPopup) SelectPopup->Close();
}

}  // namespace game
