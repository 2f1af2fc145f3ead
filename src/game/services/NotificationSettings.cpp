/*
 * Shows the stored notification setting as a check mark, and on a click flips the setting, the
 * push registration and the mark together.
 */
#include "game/services/NotificationSettings.h"

#include "game/common/Messages.h"
#include "game/common/TrekvaleManager.h"
#include "game/services/FirebaseManager.h"

namespace game {

void NotificationSettings::Awake() { Handle(messages::kClicked, &NotificationSettings::Clicked); }

void NotificationSettings::Start() {
  if (CheckMark) CheckMark->SetActive(TrekvaleManager::GetNotificationSetting() == 1);
}

void NotificationSettings::Clicked() {
  // The visible mark decides the direction of the flip; without a CheckMark the setting counts as
  // off and is turned on.
  const bool wasOn = CheckMark && CheckMark->activeSelf();
  TrekvaleManager::SetNotificationSetting(wasOn ? 0 : 1);
  if (FirebaseManager* firebase = FirebaseManager::Instance()) {
    if (wasOn) {
      firebase->Unregister();
    } else {
      firebase->Register();
    }
  }
  if (CheckMark) CheckMark->SetActive(!wasOn);
}

}  // namespace game
