#pragma once
// The language row: opens the list, and switches to the language chosen
// there, storing it on the backend and reloading the city once it is kept.
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/common/JsonReader.h"

namespace game {

class SettingsLanguagePopup;

class LanguageSettings : public engine::Behaviour {
 public:
  static constexpr const char* kScript = "set_language.php";
  static constexpr const char* kLanguageField = "nl";
  static constexpr const char* kLocaleIdTerm = "LOCALE_ID";
  static constexpr const char* kChosenLog = "Language chosen: ";
  static constexpr const char* kNotKeptLog = "The language change was not kept: ";

  engine::Ref<SettingsLanguagePopup> LanguagePopup;

  void Awake() override;
  void Clicked();
  void SetLanguage(const std::string& languageCode);

 private:
  // Reloads the city after a reply whose "success" is true; logs any other.
  static void LanguageReply(const std::optional<Json>& reply);
};

}  // namespace game
