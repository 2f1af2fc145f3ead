/*
 * Opens the language list on a click and carries the choice through to a city reload. SetLanguage
 * switches the player first, then posts the new locale id, and LanguageReply reloads the city only
 * after the backend confirms.
 */
#include "game/services/LanguageSettings.h"

#include "engine/Debug.h"
#include "game/common/Messages.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/WwwManager.h"
#include "game/services/SettingsLanguagePopup.h"
#include "game/services/SettingsPopup.h"

namespace game {

void LanguageSettings::Awake() { Handle(messages::kClicked, &LanguageSettings::Clicked); }

void LanguageSettings::Clicked() {
  if (!LanguagePopup) return;
  // The choice arrives later, when this row may be gone, so the callback holds a Ref and tests it
  // before use.
  engine::Ref<LanguageSettings> self(this);
  LanguagePopup->ShowSelect([self](const std::string& code, const std::string&) {
    engine::Debug::Log(kChosenLog + code);
    if (self && code != Player::Data().language) self->SetLanguage(code);
  });
}

void LanguageSettings::SetLanguage(const std::string& languageCode) {
  Player::SetLanguage(languageCode);
  FormFields fields;
  // The term comes from the language just switched to.
  fields.Set(kLanguageField, TrekvaleManager::GetTranslatedTerm(kLocaleIdTerm));
  WwwManager::DoPostJson(WwwManager::API_URL() + kScript, fields, &LanguageReply);
}

void LanguageSettings::LanguageReply(const std::optional<Json>& reply) {
  const Json* success = reply ? JsonReader::Find(*reply, "success") : nullptr;
  // No reply, no "success" field and a value that doesn't read as true all end here; only an
  // actual reply is also reported.
  if (!success || JsonReader::ToFlag(*success) != true) {
    engine::Debug::LogWarning(std::string(kNotKeptLog) +
                              (reply ? WwwManager::LoggedBody(reply->dump()) : "no reply"));
    if (reply) WwwManager::ReportUnusableReply(kScript, "the language was not kept");
    return;
  }
  SettingsPopup::ReloadCity();
}

}  // namespace game
