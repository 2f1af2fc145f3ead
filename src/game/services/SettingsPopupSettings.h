#pragma once
// The settings tab: six switches and the removal of the account. Every
// switch marks the settings as the player's ("CHANGED_SETTINGS"), so that
// start-up applies them instead of choosing from the device.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class ToggleButton;

class SettingsPopupSettings : public engine::Behaviour {
 public:
  static constexpr const char* kHelpPref = "HELP_ENABLED";
  static constexpr float kFullVolume = 0;
  static constexpr float kSilence = -80;
  static constexpr const char* kRemoveTitleTerm = "REMOVE_ACCOUNT_TITLE";
  static constexpr const char* kRemoveTextTerm = "REMOVE_ACCOUNT_TEXT";
  static constexpr const char* kYesTerm = "Common texts/COMMON_YES";
  static constexpr const char* kNoTerm = "Common texts/COMMON_NO";
  static constexpr const char* kRemovalFailedLog = "The account removal was refused or failed";

  engine::Ref<ToggleButton> QualityButton;
  engine::Ref<ToggleButton> NotificationsButton;
  engine::Ref<ToggleButton> SoundButton;
  engine::Ref<ToggleButton> MusicButton;
  engine::Ref<ToggleButton> BatterySaveButton;
  engine::Ref<ToggleButton> HelpButton;

  void OnEnable() override;
  void Refresh();

  void Quality();
  void Notifications();
  void HelpSetting();
  void Sounds();
  void Music();
  void BatterySave();
  void RemoveAccount();
  void RateUs() {}
  void Languages() {}

 private:
  static void MarkChanged();
  void RemoveConfirmed();
};

}  // namespace game
