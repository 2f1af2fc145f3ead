/*
 * Puts logins, graph requests and sharing on top of the platform's SocialNetwork object and
 * reports each outcome through callbacks. LoginFacebook is the base step: RequireLogin adds a
 * profile read to it and ShareLink adds the share itself. The session flags, the pending express
 * callback and the loading overlay live in one FacebookState held by the current World, so the
 * static methods share them. The Deserialize methods keep no state and only turn reply text into
 * values.
 */
#include "game/services/FacebookMethods.h"

#include <memory>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/services/Kelm.h"
#include "platform/SocialNetwork.h"

namespace game {
namespace {

constexpr const char* kAlreadyInitiatedLog = "Facebook SDK already initiated";
constexpr const char* kInitiatedLog = "Facebook SDK initiated";
constexpr const char* kExpressAttemptLog = "Attempting express login";
constexpr const char* kExpressSuccessLog = "Express login success: ";
constexpr const char* kExpressFailureLog =
    "Express login failure: Access Token could not be retrieved";
constexpr const char* kExpressErrorLog = "Express login error: ";
constexpr const char* kProfileRetryLog = "Social profile query failed, logging in again: ";
constexpr const char* kPictureGraphPath = "/picture";

using ExpressCallback = std::function<void(bool, const std::optional<std::string>&)>;

// One instance per World, reached through S(). The two session flags record that a login of that
// kind succeeded; they are tested together with the SDK's own login state, not in place of it.
struct FacebookState {
  std::vector<std::string> permissions{"email", "user_friends"};
  std::vector<std::string> publishPermissions;
  bool readSessionOpen = false;
  bool publishSessionOpen = false;
  bool initiated = false;
  std::optional<std::string> expressUserId;
  ExpressCallback expressLoginCallback;
  engine::Ref<engine::GameObject> shareLoading;
};

FacebookState& S() { return engine::World::Current().State<FacebookState>(); }

platform::SocialNetwork& Sdk() { return platform::SocialNetwork::Current(); }

void ShowOverlay(const char* path) { engine::Instantiate(engine::Resources::Load(path)); }

// Can be called with no overlay showing: the object is destroyed only if the reference still finds
// one, and the reference is then reset so that a second call does nothing.
void RemoveShareLoading() {
  if (engine::GameObject* loading = S().shareLoading.get()) engine::Destroy(loading);
  S().shareLoading.reset();
}

}  // namespace

std::vector<std::string>& FacebookMethods::permissions() { return S().permissions; }
std::vector<std::string>& FacebookMethods::publishPermissions() { return S().publishPermissions; }
bool& FacebookMethods::ReadSessionOpen() { return S().readSessionOpen; }
bool& FacebookMethods::PublishSessionOpen() { return S().publishSessionOpen; }
bool& FacebookMethods::Initiated() { return S().initiated; }
std::optional<std::string>& FacebookMethods::ExpressUserId() { return S().expressUserId; }

engine::GameObject* FacebookMethods::BuildShareOverlay(const std::string& name) {
  return engine::GameObject::Create(name);
}

// Changes the preference without saving it; MarkConnected calls Save after both of its writes. The
// comparison keeps a later step: a stored 1 becomes 2, while a stored 3 stays 3.
void FacebookMethods::RaisePassportRegistration() {
  if (engine::PlayerPrefs::GetInt(kPassportRegistrationPref) <= kPassportRegistrationStep)
    engine::PlayerPrefs::SetInt(kPassportRegistrationPref, kPassportRegistrationStep);
}

void FacebookMethods::MarkConnected() {
  engine::PlayerPrefs::SetInt(kConnectedPref, 1);
  RaisePassportRegistration();
  engine::PlayerPrefs::Save();
}

std::optional<std::string> FacebookMethods::IdentityToken() {
  const auto token = Sdk().CurrentAccessToken();
  // An empty token text counts as no token, so a caller that gets a value can rely on it holding
  // some characters.
  if (!token || token->token.empty()) return std::nullopt;
  return token->token;
}

// Both paths set Initiated and report the activation. Only a fresh Init also takes over an
// existing login as an open read session, and its activation waits for the Init callback.
void FacebookMethods::ActivateApp() {
  if (Sdk().IsInitialized()) {
    engine::Debug::Log(kAlreadyInitiatedLog);
    Initiated() = true;
    Sdk().ActivateApp();
    return;
  }
  Sdk().Init([] {
    engine::Debug::Log(kInitiatedLog);
    Initiated() = true;
    if (Sdk().IsLoggedIn()) ReadSessionOpen() = true;
    Sdk().ActivateApp();
  });
}

void FacebookMethods::ExpressLogin(ExpressCallback callback) {
  S().expressLoginCallback = std::move(callback);
  engine::Debug::Log(kExpressAttemptLog);
  Sdk().ExpressLogin([](const platform::SocialLoginResult& result) {
    // The callback stored last answers; a replaced one never does.
    ExpressCallback cb = std::move(S().expressLoginCallback);
    S().expressLoginCallback = nullptr;
    if (!result.error.empty()) {
      engine::Debug::Log(kExpressErrorLog + result.error);
      if (cb) cb(false, std::nullopt);
    } else if (result.failed()) {
      engine::Debug::Log(kExpressFailureLog);
      if (cb) cb(false, std::nullopt);
    } else {
      // The access token is read only here, after an error text and failed() have both been ruled
      // out.
      const std::string id = result.accessToken->userId;
      engine::Debug::Log(kExpressSuccessLog + id);
      ExpressUserId() = id;
      if (cb) cb(true, id);
    }
  });
}

void FacebookMethods::LoginFacebook(BoolCallback callback) {
  // The flag alone is not enough, since it stays set after a logout; the SDK must also say that a
  // user is logged in. With both true no login dialog is needed and the answer is immediate.
  if (Sdk().IsLoggedIn() && ReadSessionOpen()) {
    if (!callback) return;
    Sdk().RefreshCurrentAccessToken([](bool) {});
    callback(true);
    MarkConnected();
    return;
  }
  Sdk().LogInWithReadPermissions(
      permissions(), [callback = std::move(callback)](const platform::SocialLoginResult& result) {
        if (result.cancelled || !result.error.empty()) {
          if (callback) callback(false);
          return;
        }
        // A reply without error or cancellation is not yet taken as success. The SDK's login state
        // decides, and only then are the session flag and the connected preference written.
        const bool loggedIn = Sdk().IsLoggedIn();
        if (loggedIn) {
          ReadSessionOpen() = true;
          MarkConnected();
        }
        if (callback) callback(loggedIn);
      });
}

// Succeeds only when both the login and the profile query have worked. A failed login is answered
// with false at once, whereas a failed query starts the whole sequence again with the same
// callback.
void FacebookMethods::RequireLogin(BoolCallback callback) {
  LoginFacebook([callback = std::move(callback)](bool success) {
    if (!success) {
      if (callback) callback(false);
      return;
    }
    Sdk().GraphRequest(kProfileQuery, platform::GraphMethod::Get,
                       [callback](const platform::GraphResult& result) {
                         const auto profile = DeserializeJSONProfile(result.text);
                         // A reply that parses to no usable members counts as a failed query, even
                         // if the request itself reported no error.
                         if (!result.error.empty() || profile.empty()) {
                           engine::Debug::LogWarning(kProfileRetryLog + result.error);
                           RequireLogin(callback);
                           return;
                         }
                         // The profile's id is passed on to Kelm before the callback runs, so the
                         // callback can already use it. A profile without an id still counts as
                         // success and leaves the old value in place.
                         if (auto id = profile.find("id"); id != profile.end())
                           Kelm::FacebookId() = id->second;
                         if (callback) callback(true);
                       });
  });
}

// Works like LoginFacebook but keeps its own session flag and writes no preference: a publish
// login neither marks the account connected nor moves the passport step.
void FacebookMethods::LoginPublish(BoolCallback callback) {
  if (Sdk().IsLoggedIn() && PublishSessionOpen()) {
    Sdk().RefreshCurrentAccessToken([](bool) {});
    if (callback) callback(true);
    return;
  }
  Sdk().LogInWithPublishPermissions(
      publishPermissions(),
      [callback = std::move(callback)](const platform::SocialLoginResult& result) {
        const bool ok = !result.cancelled && result.error.empty() && Sdk().IsLoggedIn();
        if (ok) PublishSessionOpen() = true;
        if (callback) callback(ok);
      });
}

void FacebookMethods::CompleteLogout() {
  if (!Sdk().IsLoggedIn()) return;
  // The permissions are deleted while the session still exists, because the request needs it.
  // LogOut follows in the answer whatever that answer says, so a failed request does not keep the
  // player logged in.
  Sdk().GraphRequest(kPermissionsQuery, platform::GraphMethod::Delete,
                     [](const platform::GraphResult&) { Sdk().LogOut(); });
}

void FacebookMethods::DeleteAppRequest(const std::string& requestId) {
  // An empty id would turn the path into a bare "/", which names no request.
  if (requestId.empty()) return;
  Sdk().GraphRequest("/" + requestId, platform::GraphMethod::Delete,
                     [](const platform::GraphResult&) {});
}

void FacebookMethods::InviteFriend(const std::string& message, const std::string& inviteableId) {
  Sdk().AppRequest(message, platform::AppRequestAction::None, "", {inviteableId}, "", "",
                   [](const platform::AppRequestResult&) {});
}

void FacebookMethods::ShareLink(const std::string& url, BoolCallback callback) {
  // Only one loading overlay is tracked. One left from an earlier share is removed before the
  // reference is overwritten, or nothing could remove it later.
  RemoveShareLoading();
  S().shareLoading = engine::Instantiate(engine::Resources::Load(kShareLoadingTemplate));
  LoginFacebook([url, callback = std::move(callback)](bool success) {
    if (!success) {
      RemoveShareLoading();
      ShowOverlay(kShareCancelledTemplate);
      if (callback) callback(false);
      return;
    }
    // The loading overlay stays through both login and share dialog. Whichever way the share ends,
    // it is removed before the completed or cancelled overlay appears; an error shows the
    // cancelled one too.
    Sdk().ShareLink(url, "", "", "", [callback](const platform::ShareResult& result) {
      RemoveShareLoading();
      const bool shared = !result.cancelled && result.error.empty();
      ShowOverlay(shared ? kShareCompletedTemplate : kShareCancelledTemplate);
      if (callback) callback(shared);
    });
  });
}

std::string FacebookMethods::GetPictureURL(const std::string& facebookID, int width, int height,
                                           const std::optional<std::string>& type) {
  // For id "42" with the default size and no type, the part after the base address is
  // "/42/picture?g&width=250&height=250&redirect=true".
  std::string url = Sdk().GraphBaseUrl() + "/" + facebookID + kPictureGraphPath + "?g";
  url += "&width=" + std::to_string(width);
  url += "&height=" + std::to_string(height);
  if (type) url += "&type=" + *type;
  url += "&redirect=true";
  return url;
}

std::map<std::string, std::string> FacebookMethods::DeserializeJSONProfile(
    const std::string& response) {
  std::map<std::string, std::string> out;
  const auto root = JsonReader::ParseObject(response);
  if (!root) return out;
  for (const auto& [key, value] : root->items()) {
    // Nested members (pictures) are no profile text.
    if (value.is_object() || value.is_array()) continue;
    // A member that gives no text is left out instead of being stored as an empty string, so
    // find() tells a caller whether a value came.
    if (auto text = JsonReader::ToString(value)) out[key] = *text;
  }
  return out;
}

std::vector<Json> FacebookMethods::DeserializeScores(const std::string& response) {
  const auto root = JsonReader::ParseObject(response);
  if (!root) return {};
  const Json* data = JsonReader::Array(*root, "data");
  if (!data || !data->is_array()) return {};
  return std::vector<Json>(data->begin(), data->end());
}

// The entries come back as raw JSON in one list. Two invitable friends and three friends give five
// entries, the invitable ones first; a list that is missing or malformed adds nothing and does not
// stop the other.
std::vector<Json> FacebookMethods::DeserializeJSONFriends(const std::string& response) {
  std::vector<Json> out;
  const auto root = JsonReader::ParseObject(response);
  if (!root) return out;
  for (const char* list : {"invitable_friends", "friends"}) {
    const Json* part = JsonReader::Object(*root, list);
    const Json* data = part ? JsonReader::Array(*part, "data") : nullptr;
    if (data && data->is_array()) out.insert(out.end(), data->begin(), data->end());
  }
  return out;
}

std::optional<std::string> FacebookMethods::DeserializePictureURLString(
    const std::string& response) {
  const auto root = JsonReader::ParseObject(response);
  if (!root) return std::nullopt;
  return DeserializePictureURLObject(*root);
}

// Expects the shape {"data": {"url": "..."}}. A missing level or a url that is not a string gives
// no value, so the later get cannot meet a wrong type.
std::optional<std::string> FacebookMethods::DeserializePictureURLObject(const Json& pictureObj) {
  const Json* data = JsonReader::Object(pictureObj, "data");
  const Json* url = data ? JsonReader::Find(*data, "url") : nullptr;
  if (!url || !url->is_string()) return std::nullopt;
  return url->get<std::string>();
}

}  // namespace game
