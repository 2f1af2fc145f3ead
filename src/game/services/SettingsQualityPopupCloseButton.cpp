#include "game/services/SettingsQualityPopupCloseButton.h"

#include "game/services/SettingsQualityPopup.h"

namespace game {

void SettingsQualityPopupCloseButton::Awake() {
  Handle("Clicked", &SettingsQualityPopupCloseButton::Clicked);
}

void SettingsQualityPopupCloseButton::Clicked() {
  if (SelectPopup) SelectPopup->Close();
}

}  // namespace game
