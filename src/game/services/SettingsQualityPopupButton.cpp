/*
 * Start shows the stored setting on the check mark; a tap reads the mark back, stores the opposite
 * and runs the matching actions.
 */
#include "game/services/SettingsQualityPopupButton.h"

#include "engine/PlayerPrefs.h"
#include "game/common/Messages.h"

namespace game {

void SettingsQualityPopupButton::Awake() {
  Handle(messages::kClicked, &SettingsQualityPopupButton::Clicked);
}

void SettingsQualityPopupButton::Start() {
  const int stored = engine::PlayerPrefs::GetInt(playerPrefName, defaultState ? 1 : 0);
  if (CheckMark) CheckMark->SetActive(stored == 1);
}

void SettingsQualityPopupButton::Clicked() {
  const bool wasOn = CheckMark && CheckMark->activeSelf();
  engine::PlayerPrefs::SetInt(playerPrefName, wasOn ? 0 : 1);
  engine::PlayerPrefs::Save();
  // The actions already find the new value in the preferences, while the check mark still shows
  // the old one.
  for (const auto& action : wasOn ? onToggleOff : onToggleOn)
    if (action) action();
  if (CheckMark) CheckMark->SetActive(!wasOn);
}

}  // namespace game
