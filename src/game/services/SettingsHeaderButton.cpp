/*
 * Shows or hides a tab's highlight and page together; either reference may be unset, and only the
 * highlight decides whether the tab counts as active.
 */
#include "game/services/SettingsHeaderButton.h"

namespace game {

void SettingsHeaderButton::Activate() {
  if (ActiveBackground) ActiveBackground->SetActive(true);
  if (Content) Content->SetActive(true);
}

void SettingsHeaderButton::Inactivate() {
  if (ActiveBackground) ActiveBackground->SetActive(false);
  if (Content) Content->SetActive(false);
}

bool SettingsHeaderButton::IsActive() const {
  return ActiveBackground && ActiveBackground->activeSelf();
}

}  // namespace game
