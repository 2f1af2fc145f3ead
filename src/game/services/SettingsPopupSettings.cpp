/*
 * Flips the tab's switches and handles the removal of the account. A switch handler marks the
 * settings as changed, stores or applies the new value and calls Refresh, which sets all the
 * buttons again from the preferences and the live audio volumes. The buttons are therefore output
 * only: no handler reads its state from them. Removal passes a yes/no popup and a backend reply
 * before anything is recorded on the device.
 */
#include "game/services/SettingsPopupSettings.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/common/PreferenceKeys.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/services/QualitySettings.h"
#include "game/services/ToggleButton.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/TextPopupScript.h"

namespace game {

using engine::PlayerPrefs;

void SettingsPopupSettings::MarkChanged() {
  PlayerPrefs::SetInt(StartupKeys::kChangedSettingsPref, 1);
}

// Reading again on each enable picks up values that changed while the tab was hidden.
void SettingsPopupSettings::OnEnable() { Refresh(); }

// An unset quality key reads as 1, so it shows on. Sound and music show on only at exactly
// kFullVolume: a slider volume of -20 shows off, as does a missing AudioHandler.
void SettingsPopupSettings::Refresh() {
  AudioHandler* audio = AudioHandler::Instance();
  const auto set = [](const engine::Ref<ToggleButton>& button, bool on) {
    if (button) button->SetState(on);
  };
  set(QualityButton, PlayerPrefs::GetInt(StartupKeys::kGraphicsQualityPref, 1) == 1);
  set(NotificationsButton, TrekvaleManager::GetNotificationSetting() == 1);
  set(SoundButton, audio && audio->EffectsVolume() == kFullVolume);
  set(MusicButton, audio && audio->MusicVolume() == kFullVolume);
  set(BatterySaveButton, PlayerPrefs::GetInt(StartupKeys::kSaveBatteryPref) == 1);
  set(HelpButton, PlayerPrefs::GetInt(kHelpPref) == 1);
}

void SettingsPopupSettings::Quality() {
  MarkChanged();
  // The default must match the one in Refresh: with no stored key both read 1, so the first tap
  // stores 0.
  const bool high = PlayerPrefs::GetInt(StartupKeys::kGraphicsQualityPref, 1) != 1;
  PlayerPrefs::SetInt(StartupKeys::kGraphicsQualityPref, high ? 1 : 0);
  QualitySettings::ApplyQualityVariants(high);
  Refresh();
}

void SettingsPopupSettings::Notifications() {
  MarkChanged();
  // Read before the write, since the old value also chooses between Register and Unregister. The
  // setting is stored even when there is no FirebaseManager.
  const bool wasOn = TrekvaleManager::GetNotificationSetting() == 1;
  TrekvaleManager::SetNotificationSetting(wasOn ? 0 : 1);
  if (FirebaseManager* firebase = FirebaseManager::Instance()) {
    if (wasOn) {
      firebase->Unregister();
    } else {
      firebase->Register();
    }
  }
  Refresh();
}

void SettingsPopupSettings::HelpSetting() {
  MarkChanged();
  PlayerPrefs::SetInt(kHelpPref, PlayerPrefs::GetInt(kHelpPref) == 1 ? 0 : 1);
  Refresh();
}

void SettingsPopupSettings::Sounds() {
  MarkChanged();
  // Full volume is 0 and silence is -80, so a tap at -20 goes to 0 and the next one to -80.
  if (AudioHandler* audio = AudioHandler::Instance())
    audio->set_EffectsVolume(audio->EffectsVolume() == kFullVolume ? kSilence : kFullVolume);
  Refresh();
}

void SettingsPopupSettings::Music() {
  MarkChanged();
  if (AudioHandler* audio = AudioHandler::Instance())
    audio->set_MusicVolume(audio->MusicVolume() == kFullVolume ? kSilence : kFullVolume);
  Refresh();
}

void SettingsPopupSettings::BatterySave() {
  MarkChanged();
  const bool saving = PlayerPrefs::GetInt(StartupKeys::kSaveBatteryPref) != 1;
  PlayerPrefs::SetInt(StartupKeys::kSaveBatteryPref, saving ? 1 : 0);
  QualitySettings::ApplyBatterySave(saving);
  Refresh();
}

void SettingsPopupSettings::RemoveAccount() {
  // The popup may outlast this tab, hence the Ref. The "no" button has an empty action, so
  // declining changes nothing.
  engine::Ref<SettingsPopupSettings> self(this);
  TextPopupScript::Show(TrekvaleManager::GetTranslatedTerm(kRemoveTitleTerm),
                        TrekvaleManager::GetTranslatedTerm(kRemoveTextTerm),
                        TrekvaleManager::GetTranslatedTerm(kYesTerm),
                        [self] {
                          if (self) self->RemoveConfirmed();
                        },
                        TrekvaleManager::GetTranslatedTerm(kNoTerm), {});
}

void SettingsPopupSettings::RemoveConfirmed() {
  // The callback captures nothing of this component, so a confirmed removal is recorded even if
  // the tab has closed meanwhile.
  Kelm::RequestAccountDeletion(
      PlayerPrefs::GetString(TrekvaleKeys::kUidPref), std::string(), [](bool removed) {
        if (!removed) {
          // The player asked for it: he is told it did not happen, and may ask again.
          engine::Debug::LogWarning(kRemovalFailedLog);
          WwwManager::ReportUnusableReply(Kelm::kRequestAccountDeletionScript,
                                          "the removal was not confirmed");
          return;
        }
        PlayerPrefs::SetInt(StartupKeys::kAccountRemovedPref, 1);
        // The cached id must not go out again either.
        WwwManager::ForgetUser();
        // Saved before the scene changes, so the removed flag is already written when the next
        // scene starts.
        PlayerPrefs::Save();
        engine::SceneManager::LoadScene(StartupKeys::kAccountRemovedScene);
      });
}

}  // namespace game
