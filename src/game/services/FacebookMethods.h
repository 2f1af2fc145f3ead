#pragma once
// The game's wrapper around the social network: initialisation and the
// app-activation event, the silent express login, read and publish logins,
// a complete logout, link sharing with on-screen feedback, picture
// addresses and small readers of graph replies.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "game/common/JsonReader.h"

namespace game {

class FacebookMethods {
 public:
  static constexpr const char* kShareLoadingTemplate =
      "GlobalResources/Facebook/FacebookShareLoading";
  static constexpr const char* kShareCancelledTemplate =
      "GlobalResources/Facebook/FacebookShareCancelled";
  static constexpr const char* kShareCompletedTemplate =
      "GlobalResources/Facebook/FacebookShareCompleted";
  // Preferences a successful read login writes.
  static constexpr const char* kConnectedPref = "FBConnected";
  static constexpr const char* kPassportRegistrationPref =
      "ROME_INTRO_PASSPORT_REGISTRATION_DETAILS_PART";
  static constexpr int kPassportRegistrationStep = 2;
  static constexpr const char* kProfileQuery =
      "me?fields=id,third_party_id,first_name,last_name,email";
  static constexpr const char* kPermissionsQuery = "me/permissions";

  using BoolCallback = std::function<void(bool)>;

  // Read permissions asked at login, publish permissions (none).
  static std::vector<std::string>& permissions();
  static std::vector<std::string>& publishPermissions();
  // A read login has succeeded in this run (or the SDK was logged in when
  // it was initialised). Never cleared.
  static bool& ReadSessionOpen();
  static bool& PublishSessionOpen();
  static bool& Initiated();
  // The user id the express login found, or none.
  static std::optional<std::string>& ExpressUserId();

  static void ActivateApp();
  // Only one is pending at a time: a second call replaces the callback.
  static void ExpressLogin(
      std::function<void(bool success, const std::optional<std::string>& id)> callback);
  // Logs in and reads the profile; retries while the profile query fails.
  static void RequireLogin(BoolCallback callback);
  // A null callback is allowed.
  static void LoginFacebook(BoolCallback callback);
  static void LoginPublish(BoolCallback callback);
  static void CompleteLogout();
  // Deletes an answered app request (graph DELETE "/" + id); nothing waits
  // for the answer.
  static void DeleteAppRequest(const std::string& requestId);
  // A plain invitation to one contact: no object, data or title, no answer
  // read.
  static void InviteFriend(const std::string& message, const std::string& inviteableId);
  static void ShareLink(const std::string& url, BoolCallback callback);

  // The social network's identity token of the current session, or none.
  static std::optional<std::string> IdentityToken();

  // "/" + id + "/picture?g&width=W&height=H[&type=T]&redirect=true" after
  // the public graph address.
  static std::string GetPictureURL(const std::string& facebookID, int width = 250, int height = 250,
                                   const std::optional<std::string>& type = std::nullopt);
  // Members of a JSON object, as text; empty when the text is no object.
  static std::map<std::string, std::string> DeserializeJSONProfile(const std::string& response);
  // The object's "data" list, or an empty list.
  static std::vector<Json> DeserializeScores(const std::string& response);
  // "invitable_friends"."data" followed by "friends"."data".
  static std::vector<Json> DeserializeJSONFriends(const std::string& response);
  static std::optional<std::string> DeserializePictureURLString(const std::string& response);
  static std::optional<std::string> DeserializePictureURLObject(const Json& pictureObj);

  // The share feedback overlays: a named object the player sees over the
  // screen.
  static engine::GameObject* BuildShareOverlay(const std::string& name);

  // Writes "FBConnected" = 1 and raises the passport registration step.
  static void MarkConnected();
  // Raises the passport registration step to 2 unless it is 3 or more.
  static void RaisePassportRegistration();
};

}  // namespace game
