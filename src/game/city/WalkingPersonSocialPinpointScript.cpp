/*
 * Opens the social popup on a click and shows the mark according to a stored preference. Its key
 * ends in the app's version, so a new version starts unseen.
 */
#include "game/city/WalkingPersonSocialPinpointScript.h"

#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/ui/PopupsManager.h"

namespace game {

void WalkingPersonSocialPinpointScript::Start() {
  if (!SocialExclamationMark) return;
  const std::string key =
      std::string(kSeenSocialPopupPref) + engine::World::Current().device().appVersion;
  if (engine::PlayerPrefs::GetInt(key, 0) == 0) SocialExclamationMark->SetActive(true);
}

void WalkingPersonSocialPinpointScript::Click() {
  if (PopupsManager* popups = PopupsManager::Instance())
    popups->ShowPopup(kSocialPopup, transform()->position() + engine::Vector3(0, kPopupRise, 0));
  // Hides the mark at once; this class only reads the preference.
  if (SocialExclamationMark) SocialExclamationMark->SetActive(false);
}

}  // namespace game
