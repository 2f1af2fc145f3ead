/*
 * Awake ties the tap message to Clicked, which closes the linked panel and does nothing when none
 * is set.
 */
#include "game/services/SettingsQualityPopupCloseButton.h"

#include "game/common/Messages.h"
#include "game/services/SettingsQualityPopup.h"

namespace game {

void SettingsQualityPopupCloseButton::Awake() {
  Handle(messages::kClicked, &SettingsQualityPopupCloseButton::Clicked);
}

void SettingsQualityPopupCloseButton::Clicked() {
  if (SelectPopup) SelectPopup->Close();
}

}  // namespace game
