/*
 * Creates or opens an account by quick start, Facebook or Apple and then hands over to
 * StartupScript. Each way begins with BeginLogin, which swaps the buttons for the loading object,
 * and posts a form with the shared start fields. Facebook and Apple first collect a user id and an
 * identity token and share HandleAccountReply; quick start needs neither and judges its reply
 * itself. Failures lead through BackToButtons, so the player is not left on the loading object.
 * Callbacks hold a reference to this object and stop if it is gone.
 */
#include "game/startup/RegistrationScript.h"

#include <charconv>
#include <string>
#include <system_error>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "game/common/JsonReader.h"
#include "game/common/Player.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/services/Trekvale.h"
#include "game/startup/RegistrationButtonsController.h"
#include "game/startup/StartupScript.h"
#include "platform/CloudServices.h"
#include "platform/SocialNetwork.h"

namespace game {
namespace {

constexpr const char* kStartCityField = "start_city";
constexpr const char* kStartEnergyField = "start_energy";
constexpr const char* kSocialLoginFailedLog =
    "Social-network login refused; back to the start screen";
constexpr const char* kProfileFailedLog = "Social-network profile query failed: ";
constexpr const char* kNoTokenLog =
    "The platform handed over no identity token; back to the start screen";
constexpr const char* kAppleFailedLog =
    "Sign-in with Apple is not connected; back to the start screen";
constexpr const char* kRefusedLog = "Login refused by the backend: ";
constexpr const char* kUnreadableLog = "Unreadable login reply";
constexpr const char* kNoUsableReplyLog = "No usable reply of ";

constexpr const char* kStartValueLog =
    "Remote start value missing, malformed or below 1; sending the default: ";
constexpr const char* kNoStartDefaultLog = "No usable in-code default for the start value ";

// A remote start value (city id, energy), or its in-code default when the
// remote one is missing, malformed or below 1.
int StartValue(const char* key) {
  // A remote value of 1 or more wins. Otherwise the default's text must be a whole number from 1
  // up: "5" gives 5, while "5x", "0" and a number too large for int are rejected. With no usable
  // default the remote value below 1 is returned after an error is logged, so callers can still
  // receive it.
  const int remote = FirebaseManager::GetRemoteConfigValue(key);
  if (remote >= 1) return remote;
  const OrderedJson& defaults = FirebaseManager::EnsureCreated()->defaults();
  const auto it = defaults.find(key);
  const std::string text = it != defaults.end() && it->is_string() ? it->get<std::string>() : "";
  int value = 0;
  const char* end = text.data() + text.size();
  // Conversion stops at the first character that is no digit without reporting an error, so stop
  // must be compared with the end to reject trailing text.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < 1) {
    engine::Debug::LogError(kNoStartDefaultLog + std::string(key));
    return remote;
  }
  engine::Debug::LogWarning(kStartValueLog + std::string(key) + " = " + text);
  return value;
}

// The fields every account creation sends.
void AddStartFields(FormFields& fields) {
  // The start values are sent as decimal text, each looked up at the time of the call, so a later
  // remote value applies to the next attempt.
  fields.Set("sc", "1");
  fields.Set(kStartCityField, std::to_string(StartValue(FirebaseManager::kStartCityId)));
  fields.Set(kStartEnergyField, std::to_string(StartValue(FirebaseManager::kStartEnergy)));
}

}  // namespace

// Static, like the method below, because the e-mail login in RegistrationButtonsController reports
// the same events without a RegistrationScript at hand.
void RegistrationScript::LogSignUp() { platform::CloudServices::Current().LogEvent(kSignUpEvent); }

void RegistrationScript::LogCompleteRegistration() {
  platform::SocialNetwork::Current().LogAppEvent(kCompleteRegistrationEvent, std::nullopt, {});
}

// Notes which script the login uses and shows that it is under way. Without a startup object it
// does nothing, but the callers still go on with their request.
void RegistrationScript::BeginLogin(const char* script) {
  if (!startup) return;
  startup->loginScript = script;
  // This hides the object that carries the button panel, so the panel's OnDisable ends a click
  // pause that is still running.
  if (startup->ButtonsController) startup->ButtonsController->gameObject()->SetActive(false);
  if (startup->LoadingObject) startup->LoadingObject->SetActive(true);
}

void RegistrationScript::BackToButtons() {
  if (startup) startup->GoToRegistration();
}

// Unlike a bare BackToButtons, this also shows the script error, so the player learns why the
// buttons are back.
void RegistrationScript::QuickstartFailed() {
  engine::Debug::LogWarning(std::string(kNoUsableReplyLog) + kQuickstartScript);
  StartupScript::ShowScriptError(false);
  BackToButtons();
}

void RegistrationScript::LoginQuickstart() {
  BeginLogin(kQuickstartScript);
  FormFields fields;
  AddStartFields(fields);
  engine::Ref<RegistrationScript> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kQuickstartScript, std::move(fields),
                     [self](const std::optional<std::string>& reply) {
                       if (!self) return;
                       const auto root = reply ? JsonReader::ParseObject(*reply) : std::nullopt;
                       const Json* success = root ? JsonReader::Find(*root, "success") : nullptr;
                       // Catches a missing reply, one that is no JSON object and one whose success
                       // field is present but false. An object without that field passes this test
                       // and is dealt with by the next one.
                       if (!root || (success && !JsonReader::ToFlag(*success))) {
                         self->QuickstartFailed();
                         return;
                       }
                       // Reached when success is absent or does not read as true; the player
                       // returns to the buttons without the script error popup.
                       if (!JsonReader::Bool(*root, "success")) {
                         engine::Debug::LogWarning(kRefusedLog + *reply);
                         self->BackToButtons();
                         return;
                       }
                       WwwManager::StoreSession(*root);
                       // The same lookup that filled the form's start_city field, so the local
                       // player starts in the city the account was asked to start in.
                       Player::Data().currentCityId = StartValue(FirebaseManager::kStartCityId);
                       LogCompleteRegistration();
                       LogSignUp();
                       StartupScript* s = self->startup.get();
                       if (!s) return;
                       // A quick start makes a new account, so the introduction is requested; it
                       // has to be set before CheckRegistration is called.
                       s->shouldShowIntroduction = true;
                       if (s->LoadingObject) s->LoadingObject->SetActive(false);
                       s->CheckRegistration();
                     });
}

void RegistrationScript::LoginFacebook() {
  BeginLogin(kFacebookScript);
  // An existing Facebook login skips the login step; both routes continue in QueryProfile.
  if (platform::SocialNetwork::Current().IsLoggedIn()) {
    QueryProfile();
    return;
  }
  engine::Ref<RegistrationScript> self(this);
  FacebookMethods::LoginFacebook([self](bool success) {
    if (!self) return;
    if (!success) {
      engine::Debug::LogWarning(kSocialLoginFailedLog);
      self->BackToButtons();
      return;
    }
    self->QueryProfile();
  });
}

// Asks the social network for the player's profile and continues to createFacebookAccount. A
// refused or unusable answer returns to the buttons before the stored Facebook id is touched.
void RegistrationScript::QueryProfile() {
  engine::Ref<RegistrationScript> self(this);
  platform::SocialNetwork::Current().GraphRequest(
      FacebookMethods::kProfileQuery, platform::GraphMethod::Get,
      [self](const platform::GraphResult& result) {
        if (!self) return;
        // Parsed before the error is looked at, so the parser is also handed empty or failed
        // answers; the test below then discards the result.
        auto profile = FacebookMethods::DeserializeJSONProfile(result.text);
        // Without an id there is no account to make.
        if (!result.error.empty() || result.text.empty() || profile["id"].empty()) {
          engine::Debug::LogWarning(kProfileFailedLog + result.error);
          self->BackToButtons();
          return;
        }
        Kelm::FacebookId() = profile["id"];
        // The e-mail and names may be empty here, since only the id is required; the gender is
        // sent as the fixed unknown value.
        self->createFacebookAccount(profile["email"], profile["first_name"], profile["last_name"],
                                    kUnknownGender, profile["id"]);
      });
}

void RegistrationScript::createFacebookAccount(const std::string& email,
                                               const std::string& firstName,
                                               const std::string& lastName,
                                               const std::string& gender,
                                               const std::string& facebookId) {
  // The token is checked before anything is sent or stored, so without one the player's name stays
  // as it was and no request goes out.
  const auto token = FacebookMethods::IdentityToken();
  if (!token || token->empty()) {
    engine::Debug::LogWarning(kNoTokenLog);
    BackToButtons();
    return;
  }
  FormFields fields{{"fb_id", facebookId},
                    {"email", email},
                    {"first_name", firstName},
                    {"last_name", lastName},
                    {"gender", gender}};
  AddStartFields(fields);
  // Dereferencing is fine only because the missing token was ruled out above.
  fields.Set(Trekvale::kIdentityTokenField, *token);
  Player::Data().Name = firstName;
  engine::Ref<RegistrationScript> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kFacebookScript, std::move(fields),
                     [self](const std::optional<std::string>& reply) {
                       if (self) self->HandleAccountReply(kFacebookScript, reply);
                     });
}

// Asks the platform for an Apple identity and passes it to createAppleAccount. Only the connection
// and a user id are required here.
void RegistrationScript::LoginApple() {
  BeginLogin(kAppleScript);
  engine::Ref<RegistrationScript> self(this);
  Trekvale::LoginApple([self](bool connected, const std::optional<std::string>& userId,
                              const std::optional<std::string>& email,
                              const std::optional<std::string>& name,
                              const std::optional<std::string>& identityToken) {
    if (!self) return;
    if (!connected || !userId || userId->empty()) {
      engine::Debug::LogWarning(kAppleFailedLog);
      self->BackToButtons();
      return;
    }
    // Missing values become empty text. An empty e-mail or name is sent as it is, while an empty
    // token stops the login in createAppleAccount.
    self->createAppleAccount(*userId, email.value_or(""), name.value_or(""),
                             identityToken.value_or(""));
  });
}

void RegistrationScript::createAppleAccount(const std::string& appleId, const std::string& email,
                                            const std::string& name,
                                            const std::string& identityToken) {
  if (identityToken.empty()) {
    engine::Debug::LogWarning(kNoTokenLog);
    BackToButtons();
    return;
  }
  FormFields fields{{"apple_id", appleId}, {"email", email}, {"name", name}};
  AddStartFields(fields);
  fields.Set(Trekvale::kIdentityTokenField, identityToken);
  // Keeps the part before the first space: "Anna Maria Berg" gives "Anna". Without a space, find
  // returns npos and the whole name is kept. An empty name leaves the player's current one in
  // place.
  if (!name.empty()) Player::Data().Name = name.substr(0, name.find(' '));
  engine::Ref<RegistrationScript> self(this);
  WwwManager::DoPost(WwwManager::API_URL() + kAppleScript, std::move(fields),
                     [self](const std::optional<std::string>& reply) {
                       if (self) self->HandleAccountReply(kAppleScript, reply);
                     });
}

// Judges the reply in stages: present, an object, successful, carrying data and session. The first
// stage that fails logs or reports its reason and brings the buttons back; only a reply that
// passes them all changes the player's state.
void RegistrationScript::HandleAccountReply(const std::string& script,
                                            const std::optional<std::string>& reply) {
  // No reply: the request client has shown its popup; the buttons come back
  // under it, so the player can try again.
  if (!reply) {
    engine::Debug::LogWarning(std::string(kNoUsableReplyLog) + script);
    BackToButtons();
    return;
  }
  const auto root = JsonReader::ParseObject(*reply);
  if (!root) {
    engine::Debug::LogWarning(kUnreadableLog);
    WwwManager::ReportUnusableReply(script, "not an object");
    BackToButtons();
    return;
  }
  // A refusal is a readable answer, so it is logged but not reported as unusable.
  if (!JsonReader::Bool(*root, "success")) {
    engine::Debug::LogWarning(kRefusedLog + WwwManager::LoggedBody(*reply));
    BackToButtons();
    return;
  }
  // The account is the device's only with the session the reply hands over.
  const Json* data = JsonReader::Find(*root, "data");
  // The order matters: StoreSession comes last, so a reply without its data object stores no
  // session.
  if (!data || !data->is_object() || !WwwManager::StoreSession(*root)) {
    WwwManager::ReportUnusableReply(script, "a login without its account and session");
    BackToButtons();
    return;
  }
  StartupScript* s = startup.get();
  // An account not marked as new takes the existing-account route, which leaves currentCityId
  // alone.
  if (!JsonReader::Bool(*root, "new")) {
    // An existing account: its progress is the player's, no intro.
    engine::PlayerPrefs::SetInt(Trekvale::kJustLoggedInPref, 1);
    engine::PlayerPrefs::Save();
    if (s) s->shouldShowIntroduction = false;
  } else {
    // A new account starts in the start city, and shouldShowIntroduction keeps whatever value it
    // already had.
    Player::Data().currentCityId = StartValue(FirebaseManager::kStartCityId);
  }
  LogSignUp();
  // Comes last, after the session, the preference and the introduction flag are settled. Without a
  // startup object those changes still stand, but nothing moves on from here.
  if (s) s->CheckRegistration();
}

}  // namespace game
