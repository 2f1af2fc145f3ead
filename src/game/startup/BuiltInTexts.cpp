/*
 * Holds a small table of texts as JSON inside the program and hands it to the localization manager
 * as one language source. AddBuiltInTexts parses the table at run time, so a slip in it does not
 * stop the build; it shows up as a logged error when the function runs. Callers that need these
 * texts must therefore come after that call.
 */
#include "game/startup/BuiltInTexts.h"

#include <string>

#include "engine/Debug.h"
#include "engine/Localization.h"

namespace game {
namespace {

// A raw string, so quotes need no escaping and a backslash would reach the JSON parser as written.
// The literal ends at the first closing parenthesis followed directly by a double quote, so a text
// such as "Loading (slow)" would cut the table short; no text may end in a closing parenthesis.
// Each term maps a language code to its text, and the codes must match those under "languages".
// Several terms hold English alone. LOCALE_ID is a locale code and not wording, so it is not to be
// translated freely. Bracketed numbers such as those in "[0] of [1] diplomas" are slots, and a
// translation has to keep them.
constexpr const char* kTexts = R"({
  "languages": [{"name": "English", "code": "en"}, {"name": "German", "code": "de"}],
  "terms": {
    "LOCALE_ID": {"en": "en_US", "de": "de_DE"},
    "Start Screen/START_SCREEN_QUICKSTART": {"en": "Quick start", "de": "Schnellstart"},
    "Start Screen/START_SCREEN_FACEBOOK_LOGIN": {"en": "Log in with Facebook", "de": "Mit Facebook anmelden"},
    "Start Screen/START_SCREEN_APPLE_LOGIN": {"en": "Sign in with Apple", "de": "Mit Apple anmelden"},
    "Start Screen/START_SCREEN_SAVE_PROGRESS": {"en": "Log in to save your progress", "de": "Melde dich an, um deinen Fortschritt zu sichern"},
    "Start Screen/START_SCREEN_RESTORE_ACCOUNT": {"en": "I already have an account", "de": "Ich habe schon ein Konto"},
    "Start Screen/START_SCREEN_EMAIL": {"en": "E-mail", "de": "E-Mail"},
    "Start Screen/START_SCREEN_PASSWORD": {"en": "Password", "de": "Passwort"},
    "Start Screen/START_SCREEN_LOGIN": {"en": "Log in", "de": "Anmelden"},
    "Start Screen/START_SCREEN_SEND_PASSWORD": {"en": "Send me a new password", "de": "Schick mir ein neues Passwort"},
    "Start Screen/START_SCREEN_BACK": {"en": "Back", "de": "Zurück"},
    "Start Screen/START_SCREEN_INVALID_EMAIL_TITLE": {"en": "Check your e-mail", "de": "Prüfe deine E-Mail"},
    "Start Screen/START_SCREEN_INVALID_EMAIL_TEXT": {"en": "That is not an e-mail address we can use.", "de": "Diese E-Mail-Adresse können wir nicht verwenden."},
    "Start Screen/START_SCREEN_INVALID_LOGIN_TITLE": {"en": "Could not log in", "de": "Anmeldung fehlgeschlagen"},
    "Start Screen/START_SCREEN_INVALID_LOGIN_TEXT": {"en": "The e-mail or the password is wrong.", "de": "E-Mail oder Passwort ist falsch."},
    "Start Screen/START_SCREEN_NEW_PASSWORD_SENT_TITLE": {"en": "Password sent", "de": "Passwort gesendet"},
    "Start Screen/START_SCREEN_NEW_PASSWORD_SENT_TEXT": {"en": "We sent a new password to your e-mail.", "de": "Wir haben dir ein neues Passwort per E-Mail geschickt."},
    "Common texts/COMMON_EXIT_TREKVALE": {"en": "Leave Trekvale?", "de": "Trekvale verlassen?"},
    "Common texts/COMMON_EXIT_TREKVALE_TEXT": {"en": "Do you want to close the game?", "de": "Willst du das Spiel schließen?"},
    "Common texts/COMMON_YES": {"en": "Yes", "de": "Ja"},
    "Common texts/COMMON_NO": {"en": "No", "de": "Nein"},
    "Common texts/COMMON_OK": {"en": "OK", "de": "OK"},
    "Common texts/COMMON_NO_CONNECTION": {"en": "No connection to the server.", "de": "Keine Verbindung zum Server."},
    "Common texts/COMMON_SCRIPT_ERROR": {"en": "Something went wrong. Please try again.", "de": "Etwas ist schiefgelaufen. Bitte versuche es noch einmal."},
    "Common texts/COMMON_LOADING": {"en": "Loading...", "de": "Wird geladen..."},
    "Common texts/COMMON_UNLOCK_DAY": {"en": "Unlocks on day [0]"},
    "Newspaper/JOB_NEWSPAPER_TITLE": {"en": "The [0] Times"},
    "JOB_LOCKED_DESC": {"en": "Answer [0] street questions to open"},
    "Resume/RESUME_TOTAL_DIPLOMAS": {"en": "[0] of [1] diplomas"},
    "Resume/RESUME_JOB_AVAILABLE_IN": {"en": "Available in [0]"},
    "Resume/RESUME_JOB_AVAILABLE_IN_THE_WHOLE_WORLD": {"en": "Available in the whole world"},
    "Common texts/COMMON_AND": {"en": "and"},
    "Push/PUSH_REMINDER_TO_PLAY1": {"en": "New jobs are waiting in the city.", "de": "In der Stadt warten neue Jobs."},
    "Push/PUSH_REMINDER_TO_PLAY2": {"en": "The city misses you. Come back for a job!", "de": "Die Stadt vermisst dich. Komm zurück für einen Job!"},
    "Push/PUSH_REMINDER_TO_PLAY3": {"en": "It has been a while. Your travels wait for you.", "de": "Es ist eine Weile her. Deine Reisen warten auf dich."},
    "Spin/SPIN_SKIP_TITLE": {"en": "Leave the wheel?"},
    "Spin/SPIN_SKIP_TEXT": {"en": "You can spin again later today."},
    "Job categories/JOB_CATEGORY_1": {"en": "Guides"},
    "Job categories/JOB_CATEGORY_2": {"en": "Food"},
    "Job categories/JOB_CATEGORY_3": {"en": "Culture"},
    "Job categories/JOB_CATEGORY_4": {"en": "Delivery"},
    "Job categories/JOB_CATEGORY_5": {"en": "Nature"},
    "Job categories/JOB_CATEGORY_6": {"en": "Sports"},
    "Job categories/JOB_CATEGORY_7": {"en": "Hotels"},
    "Job categories/JOB_CATEGORY_8": {"en": "Transport"}
  }
})";

}  // namespace

// Parses the table afresh on each call and keeps nothing itself; the source is moved to the
// manager.
void AddBuiltInTexts() {
  std::string why;
  // The table is taken as a whole or not at all: if it does not parse, no source is added, the
  // reason goes to the log and start-up carries on without these texts.
  if (auto source = engine::LanguageSource::FromJson(kTexts, &why))
    engine::LocalizationManager::AddSource(std::move(*source));
  else
    engine::Debug::LogError("The built-in texts do not read: " + why);
}

}  // namespace game
