#pragma once
// The player's control panel: the settings, profile and community tabs
// under their header buttons, the rating panel, and the language buttons
// that store a language by its numeric id. BuildScene makes the popup
// scene the popup stack opens by name.
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/common/JsonReader.h"

namespace game {

class SettingsHeaderButton;

class SettingsPopup : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "SettingsPopup";
  static constexpr const char* kCommunityScene = "ContentCommunity";
  // Registered by the passport, above this area; opened by name.
  static constexpr const char* kAchievementsPopup = "AchievementsPopup";
  static constexpr const char* kAskForCoinsPopup = "AskForCoinsPopup";
  static constexpr const char* kLanguageScript = "set_language.php";
  static constexpr const char* kLanguageField = "nl";
  static constexpr int kUnknownLanguageCode = 1;
  static constexpr const char* kFailedTitleTerm = "Settings/CHANGE_LANGUAGE_FAILED_TITLE";
  static constexpr const char* kFailedTextTerm = "Settings/CHANGE_LANGUAGE_FAILED_TEXT";
  static constexpr const char* kOkTerm = "Common texts/COMMON_OK";
  static constexpr const char* kRefusedLog = "The language was not changed: ";
  static constexpr const char* kNoCommunityLog = "The question community is not available: ";
  static constexpr const char* kNoCityLog =
      "The language was changed, but there is no city to reload";

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> RatePopup;
  engine::Ref<SettingsHeaderButton> SettingsButton;
  engine::Ref<SettingsHeaderButton> ProfileButton;
  engine::Ref<SettingsHeaderButton> CommunityButton;

  // The id the backend knows a language code by; 1 for any it doesn't.
  static int LocaleId(const std::string& languageCode);

  void Start() override;
  void ClickedHeaderButton(SettingsHeaderButton* btn);
  void Rate();
  void OpenQuestionCommunity();
  void OpenAchievements();
  void OpenFriends();
  void SetLocale(const std::string& languageCode);
  // Loads the player's current city again, behind the loading cover.
  static void ReloadCity();

  // The popup's scene: header buttons and tabs, the switches, sliders,
  // language and quality rows, the profile fields and link buttons.
  static void BuildScene();

 private:
  static void LocaleReply(const std::string& languageCode, const std::optional<Json>& reply);
};

}  // namespace game
