/*
 * Gets and stores the device's user id and session secret, checks registration, reads the start
 * scene, links social-network and Apple accounts, and runs friend queries and app requests.
 * Requests go out with a lambda that checks the reply and then answers the caller's callback. Both
 * link paths log in to their network first, post its identity token with the profile data, and end
 * in ReadLinkReply, which decides between failure, a progress choice, a restart and success. State
 * lives in PlayerPrefs, in fields of Player, Kelm, TrekvaleManager and WwwManager, and in a
 * friends cache held by the current World.
 */
#include "game/services/Trekvale.h"

#include <memory>
#include <string_view>
#include <utility>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/JsonReader.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookMethods.h"
#include "game/services/FacebookSelectSession.h"
#include "game/services/Kelm.h"
#include "game/services/KelmUtils.h"
#include "game/ui/RestartOnClick.h"
#include "game/ui/SceneLoadingScript.h"
#include "platform/AppleSignIn.h"
#include "platform/SocialNetwork.h"

namespace game {
namespace {

constexpr const char* kPlatformName = "ANDROID";
// Compared as text with the scene reply's "is_night" member.
constexpr const char* kNight = "1";
constexpr const char* kUidUnreadableLog =
    "No user id or session in the reply of get_unique_identifier.php";
constexpr const char* kUidChangedLog = "The backend gave this device another user id";
constexpr const char* kRegistrationRefusedLog = "Registration check refused, code ";
constexpr const char* kRegistrationUnreadableLog = "Unusable reply of check_registration.php";
constexpr const char* kSceneUnreadableLog = "Unreadable reply of get_current_scene.php";
// Longer than any id the backend hands out.
constexpr size_t kMaxUidLength = 128;
constexpr const char* kLoginFailedLog = "Social-network login failed; the account was not linked";
constexpr const char* kProfileFailedLog = "Social-network profile query failed: ";
constexpr const char* kNoTokenLog =
    "The platform handed over no identity token; the account was not linked";
constexpr const char* kLinkNoReplyLog = "No reply to the account link ";
constexpr const char* kLinkRefusedLog = "Account link refused by the backend, code ";
constexpr const char* kLinkUnknownCodeLog = "Account link answered with an unknown code: ";
constexpr const char* kLinkNoChoiceDataLog =
    "Account link asked for a choice without progress data";
constexpr const char* kAppleNotConnectedLog = "Sign-in with Apple is not connected";
constexpr const char* kFriendsFailedLog = "Friends query failed: ";
constexpr const char* kAskResultLog = "Ask-for request result: ";
constexpr const char* kStoreRequestsLog = "sent_requests.php reply: ";
// Bounds the scan of numbered recipient keys in Recipients: "to[999]" is the last one looked up.
constexpr int kMaxRecipientKeys = 1000;

// No value means that no friends query has succeeded yet; an empty list is a cached answer of its
// own.
struct AccountState {
  std::optional<std::vector<std::string>> facebookFriends;
};

// Looked up at each call, so a lambda that runs later works on the World that is current then, not
// on the one in which its request was made.
AccountState& S() { return engine::World::Current().State<AccountState>(); }

// The script names carry no leading slash and none is added here, so API_URL() has to end with
// one.
std::string Url(const char* script) { return WwwManager::API_URL() + script; }

platform::SocialNetwork& Sdk() { return platform::SocialNetwork::Current(); }

// The user id in a reply's "data": a text of visible ASCII characters only,
// as the backend writes it; anything else would be stored for good.
std::optional<std::string> UsableUid(const Json* data) {
  if (!data || !data->is_string()) return std::nullopt;
  const std::string& id = data->get_ref<const std::string&>();
  // An empty id is refused here because the character loop below would let it pass.
  if (id.empty() || id.size() > kMaxUidLength) return std::nullopt;
  // Accepts 0x21 to 0x7E, so a space is refused too. Bytes from 0x80 up fail on either kind of
  // char: where char is signed they are negative and fall under the first test, where it is
  // unsigned they meet the second.
  for (char c : id)
    if (c <= 0x20 || c >= 0x7F) return std::nullopt;
  return id;
}

// A member that must be a text when sent at all; none for any other type.
std::optional<std::string> TextOrEmpty(const Json& obj, std::string_view key) {
  const Json* v = JsonReader::Find(obj, key);
  // Absent and null both count as "not sent" and give an empty text, which callers accept. Only a
  // wrong type gives no value, and GetCurrentScene treats that as an unusable reply.
  if (!v || v->is_null()) return std::string();
  if (!v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

// The "success" flag of a reply; false for no reply or no flag.
bool Success(const std::optional<std::string>& reply) {
  if (!reply) return false;
  const auto root = JsonReader::ParseObject(*reply);
  return root && JsonReader::Bool(*root, "success");
}

// Which network a link is for: its script, preference, field and dialog form.
struct LinkKind {
  // The script the link was posted to; here it only names the link in logs and reports.
  const char* script;
  // The preference that holds 1 for a linked account and 0 after a failed link.
  const char* connectedPref;
  // Passed to the choice dialog, and keeps the passport registration to the social network's
  // links.
  bool apple;
};

constexpr LinkKind kFacebookLink{Trekvale::kSaveFacebookUserScript, FacebookMethods::kConnectedPref,
                                 false};
constexpr LinkKind kAppleLink{Trekvale::kConnectAppleScript, Trekvale::kAppleConnectedPref, true};

// Sets and saves in one step, so the new value does not wait for some later Save.
void SetPref(const char* key, int value) {
  engine::PlayerPrefs::SetInt(key, value);
  engine::PlayerPrefs::Save();
}

// Settles a link for both networks. The checks run from the outside in: a reply at all, its
// success flag, its code, then its data object. Only a reply that passes all of them stores a
// session and sets the connected preference. connectType is the value that was posted with the
// link, and it decides whether the game restarts at the end.
void ReadLinkReply(const LinkKind& kind, const std::optional<Json>& root,
                   const Trekvale::BoolCallback& callback, FbConnectType connectType) {
  if (!root) {
    engine::Debug::LogWarning(std::string(kLinkNoReplyLog) + kind.script);
    // The network's own login marked it connected; no link was made.
    SetPref(kind.connectedPref, 0);
    if (callback) callback(false);
    return;
  }
  if (!JsonReader::Bool(*root, "success")) {
    engine::Debug::LogWarning(kLinkRefusedLog + JsonReader::String(*root, "code"));
    SetPref(kind.connectedPref, 0);
    if (callback) callback(false);
    return;
  }
  // Read through Find and ToLong rather than with a default, because 0 is kLinkDone: a missing or
  // unreadable code must not pass for a finished link.
  const Json* codeValue = JsonReader::Find(*root, "code");
  const auto code = codeValue ? JsonReader::ToLong(*codeValue) : std::nullopt;
  if (!code || (*code != Trekvale::kLinkDone && *code != Trekvale::kLinkChoice)) {
    engine::Debug::LogWarning(kLinkUnknownCodeLog + (codeValue ? codeValue->dump() : ""));
    return;
  }
  if (*code == Trekvale::kLinkChoice) {
    const Json* data = JsonReader::Object(*root, "data");
    if (!data || !data->is_object()) {
      engine::Debug::LogWarning(kLinkNoChoiceDataLog);
      if (callback) callback(false);
      return;
    }
    // The account has progress of its own, so the player has to choose. The callback goes to the
    // dialog along with the progress data, and the connected preference is left as it is, since no
    // link is made yet.
    FacebookSelectSession::Show(callback, *data, kind.apple);
    return;
  }
  // A done link carries its data object; without it nothing says it was made.
  if (const Json* data = JsonReader::Find(*root, "data"); !data || !data->is_object()) {
    WwwManager::ReportUnusableReply(kind.script, "a link without its data");
    SetPref(kind.connectedPref, 0);
    if (callback) callback(false);
    return;
  }
  // A link that moved the device to the linked account comes with its new
  // session secret.
  WwwManager::StoreSession(*root);
  // Set only now, after the backend has confirmed the link with success, a known code and a data
  // object.
  SetPref(kind.connectedPref, 1);
  if (!kind.apple) {
    FacebookMethods::RaisePassportRegistration();
    engine::PlayerPrefs::Save();
  }
  // With Server the callback is not called: the splash scene is loaded in place of an answer.
  // Unknown and Device go on to the plain success below.
  if (connectType == FbConnectType::Server) {
    // The account's progress replaces this session's: start again from the
    // splash scene. The record is dropped unsaved, since it belongs to the
    // progress the player chose to leave.
    RestartOnClick::DropUserData();
    // Saved before the scene load is asked for, so the splash scene can already find it.
    SetPref(Trekvale::kJustLoggedInPref, 1);
    SceneLoadingScript::Load(RestartOnClick::kSplashScene, false, false);
    return;
  }
  if (callback) callback(true);
}

// The recipients of an app request: "to[0]", "to[1]" and so on up to the
// first missing index, or else the result's list.
std::vector<std::string> Recipients(const platform::AppRequestResult& result) {
  // Returns a pointer into result.resultFields, or null when the key is missing. An empty value is
  // therefore told apart from a missing key, and the loop below relies on that.
  auto find = [&](const std::string& key) -> const std::string* {
    for (const auto& [k, v] : result.resultFields)
      if (k == key) return &v;
    return nullptr;
  };
  std::vector<std::string> out;
  // Once "to[0]" exists the list in result.to is not looked at, even if the numbered values turn
  // out empty. With "to[0]" = "12", "to[1]" = "" and "to[2]" = "34" the result is 12 and 34: an
  // empty value is skipped, and the scan ends at the missing "to[3]".
  if (find("to[0]")) {
    for (int i = 0; i < kMaxRecipientKeys; ++i) {
      const std::string* value = find("to[" + std::to_string(i) + "]");
      if (!value) break;
      if (!value->empty()) out.push_back(*value);
    }
    return out;
  }
  for (const auto& to : result.to)
    if (!to.empty()) out.push_back(to);
  return out;
}

// Joins with commas, so "12" and "34" give "12,34" and an empty list gives an empty text. The
// comma depends on out being non-empty, so a leading empty item would get none; Recipients has
// already dropped such items.
std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
  return out;
}

// Shared by the calls that need nothing from the reply but its success flag. A request without a
// reply logs an empty text and answers false.
void StoreResult(const char* script, FormFields fields, Trekvale::BoolCallback callback) {
  WwwManager::DoPost(Url(script), std::move(fields),
                     [callback = std::move(callback)](const std::optional<std::string>& reply) {
                       engine::Debug::Log(kStoreRequestsLog + reply.value_or(""));
                       if (callback) callback(Success(reply));
                     });
}

// The "data" list of a friends reply, or none (logged) when the request
// failed or the reply has no such list.
std::optional<Json> FriendList(const platform::GraphResult& result) {
  // With an error set the text is not parsed at all, so a body that came along with an error is
  // never taken for a list.
  const auto root = result.error.empty() ? JsonReader::ParseObject(result.text) : std::nullopt;
  const Json* data = root ? JsonReader::Array(*root, "data") : nullptr;
  if (!data || !data->is_array()) {
    engine::Debug::LogWarning(kFriendsFailedLog + result.error);
    return std::nullopt;
  }
  // Returned as a copy, because data points into root, which ends with this function.
  return *data;
}

}  // namespace

// Created at the first call and kept for the whole process, so a registered hook is not tied to
// one World as the friends cache is.
Trekvale::Hooks& Trekvale::hooks() {
  static Hooks h;
  return h;
}

// Hands out a reference, through which GetFacebookFriends both tests the cache and fills it.
std::optional<std::vector<std::string>>& Trekvale::facebookFriends() { return S().facebookFriends; }

void Trekvale::GetUniqueIdentifier(UidCallback callback) {
  // An id stored before the backend handed out sessions has none: the device
  // asks again, as a new one would, and gets its id back with a secret.
  if (engine::PlayerPrefs::HasKey(kUidPref) &&
      !engine::PlayerPrefs::GetString(WwwManager::kSessionPref).empty()) {
    // Answered before this method returns, so a caller must be ready for its callback to run
    // inside the call.
    if (callback) callback(true, engine::PlayerPrefs::GetString(kUidPref));
    return;
  }
  // kUidPref serves twice: as the name of the form field here and as the preference key under
  // which the answer is stored.
  FormFields fields{{kUidPref, engine::World::Current().device().deviceUniqueIdentifier}};
  WwwManager::DoPostJson(Url(kUniqueIdentifierScript), std::move(fields),
                         [callback = std::move(callback)](const std::optional<Json>& root) {
                           const Json* data = root ? JsonReader::Find(*root, "data") : nullptr;
                           const auto id = UsableUid(data);
                           // The order matters. With an unusable id StoreSession is not reached,
                           // so no secret is stored without its id; and a usable id implies that
                           // root has a value, which makes the dereference valid.
                           if (!id || !WwwManager::StoreSession(*root)) {
                             engine::Debug::LogWarning(kUidUnreadableLog);
                             if (callback) callback(false, std::nullopt);
                             return;
                           }
                           // Compared before the new id overwrites the old one. A difference is
                           // only logged: the backend's answer wins.
                           if (engine::PlayerPrefs::HasKey(kUidPref) &&
                               engine::PlayerPrefs::GetString(kUidPref) != *id)
                             engine::Debug::LogWarning(kUidChangedLog);
                           engine::PlayerPrefs::SetString(kUidPref, *id);
                           engine::PlayerPrefs::Save();
                           // The preference, the id held by WwwManager and the session are all in
                           // place before the callback runs, so the callback can go straight on to
                           // further requests.
                           WwwManager::UID() = *id;
                           if (callback) callback(true, *id);
                         });
}

// The callback gets (registered, failed). When failed is true the first value says nothing about
// the player, so callers have to test failed first.
void Trekvale::CheckRegistration(RegistrationCallback callback) {
  const auto& device = engine::World::Current().device();
  // "real_uid" is the device id and the advertising identifier joined by "_". Without a device id
  // the text starts with the "_", so the two parts keep their places.
  FormFields fields{{"d", kPlatformName},
                    {"dt", device.deviceModel},
                    {"dl", KelmUtils::GetPhoneLocale()},
                    {"real_uid", KelmUtils::GetDeviceId().value_or("") + "_" +
                                     KelmUtils::GetAdvertisingIdentifier()},
                    {"av", device.appVersion}};
  WwwManager::DoPostJson(
      Url(kCheckRegistrationScript), std::move(fields),
      [callback = std::move(callback)](const std::optional<Json>& root) {
        // The reply changes no state here, so without a callback there is nothing to do with it.
        if (!callback) return;
        const Json* success = root ? JsonReader::Find(*root, "success") : nullptr;
        // A refusal is no answer: the device must not be taken
        // for a new player.
        if (success && JsonReader::ToFlag(*success) == false) {
          engine::Debug::LogWarning(kRegistrationRefusedLog + JsonReader::String(*root, "code"));
          callback(false, true);
          return;
        }
        // Nor is a reply that does not say it: a guess would
        // send a registered player to the login screen.
        const Json* registered = root ? JsonReader::Find(*root, "registered") : nullptr;
        const auto flag = registered ? JsonReader::ToFlag(*registered) : std::nullopt;
        // "success" may be absent but not unreadable. A reply with only "registered" true gives
        // (true, false); the same reply with an unreadable "success" gives (false, true).
        if (!flag || (success && !JsonReader::ToFlag(*success))) {
          engine::Debug::LogWarning(kRegistrationUnreadableLog);
          callback(false, true);
          return;
        }
        callback(*flag, false);
      });
}

// All checks come before the first change of state, so `failed` runs with the language, day time
// and banner setting untouched.
void Trekvale::GetCurrentScene(SceneCallback callback, std::function<void()> failed) {
  WwwManager::DoPostJson(
      Url(kCurrentSceneScript), FormFields{{"local_push", "1"}},
      [callback = std::move(callback),
       failed = std::move(failed)](const std::optional<Json>& root) {
        const Json* data = root ? JsonReader::Object(*root, "data") : nullptr;
        // The scene and the server are loaded by name: another type is no
        // name to go to.
        const auto sceneName = data ? TextOrEmpty(*data, "scene_name") : std::nullopt;
        // This member sits at the top level of the reply, beside "data" and not inside it. When
        // absent it passes as an empty text.
        const auto bundleServer = root ? TextOrEmpty(*root, "asset_bundle_server") : std::nullopt;
        if (!data || !sceneName || !bundleServer) {
          engine::Debug::LogWarning(kSceneUnreadableLog);
          if (failed) failed();
          return;
        }
        // The hook is optional; without one the day is dropped.
        if (hooks().trekvaleDayRead)
          hooks().trekvaleDayRead(JsonReader::Long(*data, "trekvale_day"));
        // Absent or not a number: no banner.
        TrekvaleManager::AllowBannerAd() = JsonReader::Long(*data, "allow_banner_ad") == 1;
        engine::Debug::Log(std::string(kAllowBannerAdLog) +
                           (TrekvaleManager::AllowBannerAd() ? "True" : "False"));
        Player::SetLanguage(JsonReader::String(*data, "locale_code"));
        // Anything that does not read as kNight counts as day.
        Player::Data().timeStatus =
            JsonReader::String(*data, "is_night") == kNight ? DayTime::Night : DayTime::Day;
        const int64_t registeredAt = JsonReader::Long(*data, "registered_at");
        // Called last, so the callback already sees the new language, day time and banner setting.
        if (callback) callback(*sceneName, *bundleServer, registeredAt);
      });
}

// Runs four steps, each started by the answer to the one before: login, profile query, identity
// token, link post. connectType is carried through all of them, because it is sent with the form
// and needed again when the reply is read.
void Trekvale::ConnectToFacebook(BoolCallback callback, FbConnectType connectType) {
  FacebookMethods::LoginFacebook([callback = std::move(callback), connectType](bool loggedIn) {
    if (!loggedIn) {
      engine::Debug::LogWarning(kLoginFailedLog);
      if (callback) callback(false);
      return;
    }
    Sdk().GraphRequest(kMeQuery, platform::GraphMethod::Get,
                       [callback, connectType](const platform::GraphResult& result) {
                         const auto profile = FacebookMethods::DeserializeJSONProfile(result.text);
                         const auto id = profile.find("id");
                         // The end test has to stand before id->second is read. An empty id is
                         // refused as well, since the link is made by it.
                         if (!result.error.empty() || id == profile.end() || id->second.empty()) {
                           engine::Debug::LogWarning(kProfileFailedLog + result.error);
                           if (callback) callback(false);
                           return;
                         }
                         const auto token = FacebookMethods::IdentityToken();
                         // Checked before the form is built: without a token nothing is posted.
                         if (!token) {
                           engine::Debug::LogWarning(kNoTokenLog);
                           if (callback) callback(false);
                           return;
                         }
                         FormFields fields{{"fbid", id->second}};
                         Kelm::FacebookId() = id->second;
                         // Name parts and mail address are optional. What the profile lacks is
                         // left out of the form rather than sent empty.
                         if (auto first = profile.find("first_name"); first != profile.end()) {
                           fields.Set("fn", first->second);
                           Player::Data().Name = first->second;
                         }
                         if (auto last = profile.find("last_name"); last != profile.end())
                           fields.Set("ln", last->second);
                         if (auto mail = profile.find("email"); mail != profile.end())
                           fields.Set("e", mail->second);
                         // Sent as the number of the enum value, so a link that takes the
                         // account's progress posts "3". The numbers are part of the exchange with
                         // the backend and must not be reordered.
                         fields.Set("fb_device", std::to_string(static_cast<int>(connectType)));
                         fields.Set(kIdentityTokenField, *token);
                         WwwManager::DoPostJson(
                             Url(kSaveFacebookUserScript), std::move(fields),
                             [callback, connectType](const std::optional<Json>& reply) {
                               ReadLinkReply(kFacebookLink, reply, callback, connectType);
                             });
                       });
  });
}

void Trekvale::LoginApple(AppleCallback callback) {
  platform::AppleSignIn::Current().LogIn(
      [callback = std::move(callback)](const platform::AppleLoginResult& result) {
        if (!callback) return;
        // A failed login passes no values at all, whatever the result holds.
        if (!result.connected) {
          callback(false, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
          return;
        }
        // The values are passed on unchecked, so a caller has to test the id and the token itself,
        // as ConnectToAppleId does.
        callback(true, result.userId, result.email, result.name, result.identityToken);
      });
}

void Trekvale::ConnectToAppleId(BoolCallback callback, FbConnectType connectType) {
  LoginApple([callback = std::move(callback), connectType](
                 bool connected, const std::optional<std::string>& userId,
                 const std::optional<std::string>& email, const std::optional<std::string>& name,
                 const std::optional<std::string>& identityToken) {
    // Being connected is not enough: both the user id and the token must be there and non-empty,
    // or nothing is posted.
    if (!connected || !userId || userId->empty() || !identityToken || identityToken->empty()) {
      engine::Debug::LogWarning(kAppleNotConnectedLog);
      SetPref(kAppleConnectedPref, 0);
      if (callback) callback(false);
      return;
    }
    // Apple hands out name and mail address only when the user first authorizes the app, so on
    // later logins they are missing and go out as empty texts.
    FormFields fields{{"aid", *userId},
                      {"email", email.value_or("")},
                      {"name", name.value_or("")},
                      {"apple_device", std::to_string(static_cast<int>(connectType))},
                      {kIdentityTokenField, *identityToken}};
    WwwManager::DoPostJson(Url(kConnectAppleScript), std::move(fields),
                           [callback, connectType](const std::optional<Json>& reply) {
                             ReadLinkReply(kAppleLink, reply, callback, connectType);
                           });
  });
}

// Logs in and links first if needed, then starts over, this time past the login check. The cache
// is looked at only after that check, so a logged-out network leads to a login even when friends
// are cached.
void Trekvale::GetFacebookFriends(FriendsCallback callback) {
  if (!Sdk().IsLoggedIn()) {
    ConnectToFacebook([callback = std::move(callback)](bool linked) {
      // A link that leaves the network logged out must not loop.
      if (linked && Sdk().IsLoggedIn())
        GetFacebookFriends(callback);
      else if (callback)
        callback(std::nullopt);
    });
    return;
  }
  if (facebookFriends()) {
    if (callback) callback(facebookFriends());
    return;
  }
  Sdk().GraphRequest(kFriendsQuery, platform::GraphMethod::Get,
                     [callback = std::move(callback)](const platform::GraphResult& result) {
                       const auto data = FriendList(result);
                       if (!data) {
                         // Nothing is cached on failure, so the next call asks again.
                         if (callback) callback(std::nullopt);
                         return;
                       }
                       std::vector<std::string> ids;
                       for (const auto& item : *data) ids.push_back(JsonReader::String(item, "id"));
                       // An empty list is cached too: having no friends who play is a valid answer
                       // and is not asked for twice.
                       facebookFriends() = ids;
                       if (callback) callback(ids);
                     });
}

// Takes the same way through login and link as GetFacebookFriends, but keeps no cache, so each
// call sends a new query.
void Trekvale::GetInvitableFriends(InvitableCallback callback) {
  if (!Sdk().IsLoggedIn()) {
    ConnectToFacebook([callback = std::move(callback)](bool linked) {
      if (linked && Sdk().IsLoggedIn())
        GetInvitableFriends(callback);
      else if (callback)
        callback(std::nullopt);
    });
    return;
  }
  Sdk().GraphRequest(kInvitableFriendsQuery, platform::GraphMethod::Get,
                     [callback = std::move(callback)](const platform::GraphResult& result) {
                       const auto data = FriendList(result);
                       if (!data) {
                         if (callback) callback(std::nullopt);
                         return;
                       }
                       std::vector<FacebookFriend> friends;
                       for (const auto& item : *data) {
                         FacebookFriend f;
                         f.Name = JsonReader::String(item, "name");
                         f.InviteableId = JsonReader::String(item, "id");
                         // The picture's fields lie one level deeper, under "picture" and then
                         // "data".
                         const Json* picture = JsonReader::Object(item, "picture");
                         const Json* pictureData =
                             picture ? JsonReader::Object(*picture, "data") : nullptr;
                         // Without picture data the friend counts as a silhouette and ImageUrl is
                         // left unset.
                         f.ImageIsSilhouette =
                             pictureData ? JsonReader::Bool(*pictureData, "is_silhouette") : true;
                         if (pictureData) f.ImageUrl = JsonReader::String(*pictureData, "url");
                         friends.push_back(std::move(f));
                       }
                       if (callback) callback(friends);
                     });
}

// Unlike the friends queries this starts no login: a logged-out network is answered with failure
// at once.
void Trekvale::AskForCoinsFromFriend(const std::string& message, const std::string& objectId,
                                     const std::string& friendId, AskCallback callback) {
  if (!Sdk().IsLoggedIn()) {
    if (callback) callback(false, std::nullopt, std::nullopt);
    return;
  }
  Sdk().AppRequest(message, platform::AppRequestAction::AskFor, objectId, {friendId}, "", "",
                   [callback = std::move(callback)](const platform::AppRequestResult& result) {
                     engine::Debug::Log(kAskResultLog + result.rawResult);
                     if (!callback) return;
                     if (!result.error.empty()) {
                       callback(false, std::nullopt, std::nullopt);
                       return;
                     }
                     const auto to = Recipients(result);
                     // A dialog can end without an error and still name nobody, so success needs
                     // at least one recipient. The request id and the joined list are passed on in
                     // both cases.
                     callback(!to.empty(), result.requestId, Join(to));
                   });
}

void Trekvale::SendCoinsToFriend(const std::string& message, const std::string& objectId,
                                 const std::string& friendId, BoolCallback callback) {
  if (!Sdk().IsLoggedIn()) {
    if (callback) callback(false);
    return;
  }
  Sdk().AppRequest(message, platform::AppRequestAction::Send, objectId, {friendId}, "", "",
                   [callback = std::move(callback)](const platform::AppRequestResult& result) {
                     // Nothing is logged or stored here, so without a callback the result is
                     // dropped.
                     if (!callback) return;
                     callback(result.error.empty() && !Recipients(result).empty());
                   });
}

// `to` is sent as it comes, so several recipients have to be joined by the caller.
void Trekvale::StoreRequests(const std::string& requestId, const std::string& to, int64_t amount,
                             BoolCallback callback) {
  StoreResult(kSentRequestsScript,
              FormFields{{"r", requestId}, {"t", to}, {"a", std::to_string(amount)}},
              std::move(callback));
}

// Posts no fields of its own; the answer is the reply's success flag.
void Trekvale::UnregisterFirebase(BoolCallback callback) {
  StoreResult(kUnregisterFirebaseScript, FormFields{}, std::move(callback));
}

}  // namespace game
