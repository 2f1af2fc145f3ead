/*
 * Loads the player's profile into the tab, saves edits, and links or unlinks the Facebook and
 * Apple accounts. Start posts the load and FillProfile shows its reply; a successful link loads
 * the profile again, so the buttons follow the ids the backend returns. Save, linking and
 * unlinking share pendingSave: none of them starts a request while it is set, and the handlers of
 * their results clear it. The callbacks hold a Ref and test it before use, because the component
 * may be gone when a reply arrives.
 */
#include "game/services/SettingsPopupProfile.h"

#include <string>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "game/common/PreferenceKeys.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/AsyncImageScript.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookMethods.h"
#include "game/services/Trekvale.h"
#include "game/ui/InputTextField.h"
#include "game/ui/ResourceLoadingIcon.h"

namespace game {
namespace {

constexpr const char* kProfileKeys[] = {"name", "username", "email", "facebook_id",
                                        "apple_user_id"};

// The reply's profile when every field it names is text (or null).
const Json* ProfileData(const std::optional<Json>& reply) {
  // The returned pointer points into the reply, so it may be used only while that reply lives.
  const Json* data = reply ? JsonReader::Find(*reply, "data") : nullptr;
  if (!data || !data->is_object()) return nullptr;
  // An absent key or a JSON null passes and later reads as empty. A facebook_id sent as the number
  // 42 instead of "42" rejects the whole profile, so the tab is never half filled.
  for (const char* key : kProfileKeys) {
    const Json* value = JsonReader::Find(*data, key);
    if (value && !value->is_string() && !value->is_null()) return nullptr;
  }
  return data;
}

// Absent and null both become an empty string, which FillProfile takes as "not linked" for the
// account ids.
std::string Text(const Json& data, const char* key) {
  const Json* value = JsonReader::Find(data, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

std::string Logged(const std::optional<Json>& reply) {
  return reply ? WwwManager::LoggedBody(reply->dump()) : "no reply";
}

}  // namespace

void SettingsPopupProfile::Start() {
  if (AppleButtons) AppleButtons->SetActive(TrekvaleManager::AppleSignInAvaliable());
  LoadProfile();
}

// `done` runs after a failed load too, and even when this component is gone, so it must guard its
// own captures. Connected relies on this to release pendingSave.
void SettingsPopupProfile::LoadProfile(std::function<void()> done) {
  engine::Ref<SettingsPopupProfile> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kLoadScript, FormFields{},
                         [self, done = std::move(done)](const std::optional<Json>& reply) {
                           if (self) self->FillProfile(reply);
                           if (done) done();
                         });
}

void SettingsPopupProfile::FillProfile(const std::optional<Json>& reply) {
  const Json* data = ProfileData(reply);
  // Returning before any field is touched keeps what the tab already shows. A missing reply is
  // only logged; a reply without a usable profile is also reported.
  if (!data) {
    engine::Debug::LogWarning(std::string(kNoProfileLog) + kLoadScript + ": " + Logged(reply));
    if (reply) WwwManager::ReportUnusableReply(kLoadScript, "no profile");
    return;
  }
  if (NameTextField) NameTextField->SetText(Text(*data, "name"));
  if (EmailTextField) EmailTextField->SetText(Text(*data, "email"));
  if (UsernameTextField) UsernameTextField->SetText(Text(*data, "username"));
  const std::string facebookId = Text(*data, "facebook_id");
  // With no Facebook id the present picture is left alone.
  if (!facebookId.empty() && Image) {
    if (LoadingIcon) LoadingIcon->StartLoadingIcon(true);
    Image->LoadImage(FacebookMethods::GetPictureURL(facebookId, kPictureSize, kPictureSize));
  }
  // The id alone decides the link state: "42" shows the disconnect button and hides the connect
  // button, an empty id does the reverse.
  ShowLinked(DisconnectButton, ConnectButton, !facebookId.empty());
  ShowLinked(AppleDisconnectButton, AppleConnectButton, !Text(*data, "apple_user_id").empty());
}

void SettingsPopupProfile::ShowLinked(const engine::Ref<engine::GameObject>& disconnect,
                                      const engine::Ref<engine::GameObject>& connect, bool linked) {
  if (disconnect) disconnect->SetActive(linked);
  if (connect) connect->SetActive(!linked);
}

// The label stays up until Save next sees a user name that is long enough.
void SettingsPopupProfile::ShowUsernameInfo(const char* term) {
  if (!UsernameInfoText) return;
  UsernameInfoText->text = TrekvaleManager::GetTranslatedTerm(term);
  UsernameInfoText->gameObject()->SetActive(true);
}

void SettingsPopupProfile::Save() {
  const std::string name = NameTextField ? NameTextField->GetText() : std::string();
  const std::string username = UsernameTextField ? UsernameTextField->GetText() : std::string();
  const std::string email = EmailTextField ? EmailTextField->GetText() : std::string();

  // An empty e-mail is refused, and so is a missing e-mail field, in which case Save sends
  // nothing.
  const bool emailOk = EmailTextField && !email.empty() && EmailTextField->IsValidEmail();
  if (!emailOk && EmailTextField) EmailTextField->SetError(true);
  const bool nameOk = text_entry::CharacterCount(name) >= kMinNameChars;
  if (!nameOk && NameTextField) NameTextField->SetError(true);
  // The e-mail and name marks are set before this return, so one tap shows every bad field. With a
  // minimum of 3, "Al" is refused and "Ann" passes.
  if (text_entry::CharacterCount(username) < kMinNameChars) {
    ShowUsernameInfo(kShortUsernameTerm);
    if (UsernameTextField) UsernameTextField->SetError(true);
    return;
  }
  // Takes down an earlier "too short" or "taken" message, even if the e-mail or name still stops
  // the save.
  if (UsernameInfoText) UsernameInfoText->gameObject()->SetActive(false);
  if (UsernameTextField) UsernameTextField->SetError(false);
  // pendingSave is tested last, so the error marks keep up with the input while a request is
  // running.
  if (!emailOk || !nameOk || pendingSave) return;

  // Set before the post, so a second tap cannot send the profile twice.
  pendingSave = true;
  FormFields fields;
  if (!name.empty()) fields.Set(kNameField, name);
  if (!username.empty()) fields.Set(kUsernameField, username);
  if (!email.empty()) fields.Set(kEmailField, email);
  engine::Ref<SettingsPopupProfile> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kSaveScript, fields,
                         [self](const std::optional<Json>& reply) {
                           if (self) self->SaveReply(reply);
                         });
}

void SettingsPopupProfile::SaveReply(const std::optional<Json>& reply) {
  // Released first, so each return below leaves the tab ready for another save.
  pendingSave = false;
  const Json* success = reply ? JsonReader::Find(*reply, "success") : nullptr;
  // There are three outcomes: true, false, or no answer. Only an explicit false together with code
  // 10 means the user name is taken; false with another code, or no flag, ends in the warning.
  const std::optional<bool> saved = success ? JsonReader::ToFlag(*success) : std::nullopt;
  if (saved == true) return;
  const Json* code = reply ? JsonReader::Find(*reply, "code") : nullptr;
  if (saved == false && code && JsonReader::ToLong(*code) == kUsernameTakenCode) {
    ShowUsernameInfo(kTakenUsernameTerm);
    if (UsernameTextField) UsernameTextField->SetError(true);
    return;
  }
  engine::Debug::LogWarning(std::string(kNotSavedLog) + Logged(reply));
  if (reply) WwwManager::ReportUnusableReply(kSaveScript, "not saved");
}

void SettingsPopupProfile::ConnectToFacebook() {
  if (pendingSave) return;
  // The flag is held through the sign-in and, if that succeeds, through the profile load after it.
  pendingSave = true;
  engine::Ref<SettingsPopupProfile> self(this);
  Trekvale::ConnectToFacebook([self](bool success) {
    if (self) self->Connected(success);
  });
}

void SettingsPopupProfile::ConnectToApple() {
  if (pendingSave) return;
  pendingSave = true;
  engine::Ref<SettingsPopupProfile> self(this);
  Trekvale::ConnectToAppleId([self](bool success) {
    if (self) self->Connected(success);
  });
}

void SettingsPopupProfile::Connected(bool success) {
  if (!success) {
    pendingSave = false;
    return;
  }
  // pendingSave stays set until the reloaded profile has been handled, so no save or unlink can
  // start on the old link state.
  engine::Ref<SettingsPopupProfile> self(this);
  LoadProfile([self] {
    if (self) self->pendingSave = false;
  });
}

void SettingsPopupProfile::DisconnectFromFacebook() { Disconnect(false); }

void SettingsPopupProfile::DisconnectFromApple() { Disconnect(true); }

void SettingsPopupProfile::Disconnect(bool apple) {
  if (pendingSave) return;
  pendingSave = true;
  // The device drops the link before the backend answers; DisconnectReply sets the preference back
  // to 1 if the unlinking is not confirmed.
  engine::PlayerPrefs::SetInt(
      apple ? TrekvaleKeys::kAppleConnectedPref : FacebookMethods::kConnectedPref, 0);
  FacebookMethods::CompleteLogout();
  if (Image && Image->Image) Image->Image->sprite = nullptr;
  engine::Ref<SettingsPopupProfile> self(this);
  WwwManager::DoPostJson(
      WwwManager::API_URL() + (apple ? kAppleDisconnectScript : kFacebookDisconnectScript),
      FormFields{}, [self, apple](const std::optional<Json>& reply) {
        if (self) self->DisconnectReply(apple, reply);
      });
}

void SettingsPopupProfile::DisconnectReply(bool apple, const std::optional<Json>& reply) {
  pendingSave = false;
  const Json* success = reply ? JsonReader::Find(*reply, "success") : nullptr;
  // Only a confirmed success swaps the buttons. A missing reply, a missing flag or false goes on
  // to restore the preference, and the buttons still show the link because Disconnect does not
  // touch them.
  if (success && JsonReader::ToFlag(*success) == true) {
    if (apple) {
      ShowLinked(AppleDisconnectButton, AppleConnectButton, false);
    } else {
      ShowLinked(DisconnectButton, ConnectButton, false);
    }
    return;
  }
  // The backend kept the link: so does the device.
  engine::PlayerPrefs::SetInt(
      apple ? TrekvaleKeys::kAppleConnectedPref : FacebookMethods::kConnectedPref, 1);
  engine::Debug::LogWarning(std::string(kStillLinkedLog) + Logged(reply));
  if (reply)
    WwwManager::ReportUnusableReply(apple ? kAppleDisconnectScript : kFacebookDisconnectScript,
                                    "still linked");
}

}  // namespace game
