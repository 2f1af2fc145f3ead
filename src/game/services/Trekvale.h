#pragma once
// The account facade: the device's backend user id, the registration check,
// the session's start data, linking the social-network and Apple accounts
// (with the progress choice when the account already has progress), friends,
// app requests and the push-token removal. All static; answers come through
// callbacks on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/common/PreferenceKeys.h"
#include "game/services/FacebookFriend.h"

namespace game {

// How the backend resolves progress when an account is linked: a first
// attempt, keep this device's progress, or take the account's.
enum class FbConnectType { Unknown = 1, Device = 2, Server = 3 };

class Trekvale : public TrekvaleKeys {
 public:
  static constexpr const char* kUniqueIdentifierScript = "get_unique_identifier.php";
  static constexpr const char* kCheckRegistrationScript = "check_registration.php";
  static constexpr const char* kCurrentSceneScript = "get_current_scene.php";
  static constexpr const char* kSaveFacebookUserScript = "save_facebook_user.php";
  static constexpr const char* kConnectAppleScript = "connect_apple_id.php";
  static constexpr const char* kSentRequestsScript = "sent_requests.php";
  static constexpr const char* kUnregisterFirebaseScript = "unregister_firebase_token.php";
  // The platform's identity token travels with every link in this field.
  static constexpr const char* kIdentityTokenField = "id_token";
  static constexpr const char* kMeQuery = "me?fields=id,first_name,last_name,email";
  static constexpr const char* kFriendsQuery = "me/friends?fields=id&limit=1000";
  static constexpr const char* kInvitableFriendsQuery =
      "me/invitable_friends?fields=id,name,picture.width(150).height(150)&limit=20";
  static constexpr const char* kAllowBannerAdLog = "TrekvaleManager.AllowBannerAd = ";
  // Link reply codes.
  static constexpr int kLinkDone = 0;
  static constexpr int kLinkChoice = 1;

  using BoolCallback = std::function<void(bool)>;
  using UidCallback = std::function<void(bool success, const std::optional<std::string>& uid)>;
  using RegistrationCallback = std::function<void(bool registered, bool failed)>;
  using SceneCallback = std::function<void(const std::string& sceneName,
                                           const std::string& bundleServer, int64_t registeredAt)>;
  // The identity token is what the backend checks the Apple user id by.
  using AppleCallback = std::function<void(bool connected, const std::optional<std::string>& userId,
                                           const std::optional<std::string>& email,
                                           const std::optional<std::string>& name,
                                           const std::optional<std::string>& identityToken)>;
  using FriendsCallback = std::function<void(const std::optional<std::vector<std::string>>&)>;
  using InvitableCallback = std::function<void(const std::optional<std::vector<FacebookFriend>>&)>;
  using AskCallback = std::function<void(bool success, const std::optional<std::string>& requestId,
                                         const std::optional<std::string>& recipients)>;

  // The game day the scene reply carries belongs to the economy above this
  // area, which registers where it goes.
  struct Hooks {
    std::function<void(int64_t day)> trekvaleDayRead;
  };
  static Hooks& hooks();

  // Friends who play, cached after the first successful query for the run.
  static std::optional<std::vector<std::string>>& facebookFriends();

  static void GetUniqueIdentifier(UidCallback callback);
  static void CheckRegistration(RegistrationCallback callback);
  // A missing or unusable reply calls `failed` instead, having changed
  // nothing.
  static void GetCurrentScene(SceneCallback callback, std::function<void()> failed = {});
  static void ConnectToFacebook(BoolCallback callback,
                                FbConnectType connectType = FbConnectType::Unknown);
  static void LoginApple(AppleCallback callback);
  static void ConnectToAppleId(BoolCallback callback,
                               FbConnectType connectType = FbConnectType::Unknown);
  static void GetFacebookFriends(FriendsCallback callback);
  static void GetInvitableFriends(InvitableCallback callback);
  static void AskForCoinsFromFriend(const std::string& message, const std::string& objectId,
                                    const std::string& friendId, AskCallback callback);
  static void SendCoinsToFriend(const std::string& message, const std::string& objectId,
                                const std::string& friendId, BoolCallback callback);
  static void StoreRequests(const std::string& requestId, const std::string& to, int64_t amount,
                            BoolCallback callback);
  static void UnregisterFirebase(BoolCallback callback);
};

}  // namespace game
