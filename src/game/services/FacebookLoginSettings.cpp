/*
 * Shows one of two objects by the stored connected flag and lets a click act on the one showing: a
 * confirmed logout, or a new connection. Both answers come later through callbacks, which hold a
 * reference to this component and test it before use, as the screen may be gone by then.
 */
#include "game/services/FacebookLoginSettings.h"

#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/common/Messages.h"
#include "game/common/PreferenceKeys.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookMethods.h"
#include "game/services/Trekvale.h"
#include "game/ui/TextPopupScript.h"

namespace game {

void FacebookLoginSettings::Awake() { Handle(messages::kClicked, &FacebookLoginSettings::Clicked); }

void FacebookLoginSettings::Start() {
  ShowLoggedIn(engine::PlayerPrefs::GetInt(FacebookMethods::kConnectedPref) == 1);
}

void FacebookLoginSettings::ShowLoggedIn(bool loggedIn) {
  if (LoggedInObject) LoggedInObject->SetActive(loggedIn);
  if (LoggedOutObject) LoggedOutObject->SetActive(!loggedIn);
}

void FacebookLoginSettings::Clicked() {
  engine::Ref<FacebookLoginSettings> self(this);
  if (LoggedInObject && LoggedInObject->activeSelf()) {
    TextPopupScript::Show(kLogoutTitle, kLogoutText, kLogoutButton,
                          [self] {
                            if (self) self->LogOut();
                          },
                          std::string(kCancelButton), {});
    return;
  }
  Trekvale::ConnectToFacebook(
      [self](bool success) {
        if (self) self->ShowLoggedIn(success);
      },
      FbConnectType::Unknown);
}

void FacebookLoginSettings::LogOut() {
  // This only starts the network logout. The preferences are wiped and saved before the scene
  // loads, so startup reads no connected flag left by the old account.
  FacebookMethods::CompleteLogout();
  ShowLoggedIn(false);
  engine::PlayerPrefs::SetInt(FacebookMethods::kConnectedPref, 0);
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::Save();
  // The cached id and session secret go with the stored ones.
  WwwManager::ForgetUser();
  engine::SceneManager::LoadScene(StartupKeys::kSceneName);
}

}  // namespace game
