#pragma once
// The social network as a test drives it: who logs in, their friends, how
// each kind of call ends, and the record of every call. Answers come through
// the service queue in a later frame.
//
// Identity tokens: every login hands over a token
//   nonce + "." + hex(HMAC-SHA256(key, userId + "." + nonce))
// with a 16-hex-digit nonce and lower-case hex. The key is this world's token
// key: a random one unless the program or a test sets the key its backend
// has, as nothing built in may let a stranger mint tokens. The loopback
// backend checks a token with the same rule, or a test hands Verify to it as
// a handler.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Answer.h"
#include "platform/CallLog.h"
#include "platform/SocialNetwork.h"

namespace platform {

struct SocialProfile {
  std::string id;
  std::string firstName;
  std::string lastName;
  std::string email;
  std::string thirdPartyId;
};

struct SocialFriend {
  std::string id;  // an invite token for invitable friends
  std::string name;
  std::string pictureUrl;  // "" gives the graph's picture address
  bool silhouette = false;
};

struct SocialAppEvent {
  std::string name;
  std::optional<double> valueToSum;
  std::vector<std::pair<std::string, std::string>> params;
};

class SocialNetworkStandIn final : public SocialNetwork {
 public:
  static constexpr std::size_t kTokenKeyBytes = 32;
  static constexpr const char* kDefaultGraphBaseUrl = "https://graph.social.invalid";

  static SocialNetworkStandIn& Current();

  SocialNetworkStandIn();

  // How each kind of call ends. A failed init never reports back; a failed
  // express login without an error text means no login is stored.
  struct Answers {
    Answer init;
    Answer expressLogin = Answer::Fail();
    Answer login;
    Answer publishLogin;
    Answer graph;
    Answer appRequest;
    Answer share;
  } answers;

  SocialProfile user;                 // the account that logs in
  std::vector<SocialFriend> friends;  // friends who also play
  std::vector<SocialFriend> invitableFriends;
  std::vector<std::string> declinedPermissions;
  bool sessionAtInit = false;  // a login remembered from an earlier run
  std::string graphBaseUrl = kDefaultGraphBaseUrl;
  // The result an app request hands over, in place of {"request", "to"}.
  std::optional<std::vector<std::pair<std::string, std::string>>> appRequestResultFields;

  void SetTokenKey(std::string key) { tokenKey_ = std::move(key); }
  // The key kept in that file, made at random (hex) and written readable by
  // its owner alone when there is none. Throws std::runtime_error when the
  // file can be neither read nor written.
  static std::string KeptTokenKey(const std::filesystem::path& file);
  // Whether the token is one this network issued to that user.
  bool Verify(const std::string& userId, const std::string& token) const;
  static std::string SignToken(const std::string& key, const std::string& userId,
                               const std::string& nonce);
  static bool VerifyToken(const std::string& key, const std::string& userId,
                          const std::string& token);

  const CallLog& calls() const { return calls_; }
  const std::vector<SocialAppEvent>& AppEvents() const { return appEvents_; }
  // The app request ids deleted through the graph ("DELETE /<id>"), in order.
  const std::vector<std::string>& DeletedRequests() const { return deletedRequests_; }
  // App-activation events sent while initialised.
  int ActivationCount() const { return activations_; }
  // Logs the user in at once, as a session left from an earlier run.
  void StartSession(std::vector<std::string> permissions);

  // The game's side.
  void Init(std::function<void()> onInitialised) override;
  bool IsInitialized() const override { return initialised_; }
  void ActivateApp() override;
  bool IsLoggedIn() const override { return session_.has_value(); }
  std::optional<SocialAccessToken> CurrentAccessToken() const override { return session_; }
  void RefreshCurrentAccessToken(std::function<void(bool)> callback) override;
  void ExpressLogin(std::function<void(const SocialLoginResult&)> callback) override;
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const SocialLoginResult&)> callback) override;
  void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                   std::function<void(const SocialLoginResult&)> callback) override;
  void LogOut() override;
  void GraphRequest(const std::string& query, GraphMethod method,
                    std::function<void(const GraphResult&)> callback) override;
  void AppRequest(const std::string& message, AppRequestAction action, const std::string& objectId,
                  const std::vector<std::string>& to, const std::string& data,
                  const std::string& title,
                  std::function<void(const AppRequestResult&)> callback) override;
  void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                 const std::string& photoUrl,
                 std::function<void(const ShareResult&)> callback) override;
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                   const std::vector<std::pair<std::string, std::string>>& params) override;
  std::string GraphBaseUrl() const override { return graphBaseUrl; }

 private:
  SocialLoginResult Login(const Answer& answer, const std::vector<std::string>& permissions);
  GraphResult Graph(const std::string& query, GraphMethod method);
  std::string FriendList(const std::vector<SocialFriend>& list, const std::string& path,
                         const std::string& fields, const std::string& limit,
                         const std::string& after, bool summary) const;
  std::string NewNonce();

  CallLog calls_;
  std::vector<SocialAppEvent> appEvents_;
  std::vector<std::string> deletedRequests_;
  std::optional<SocialAccessToken> session_;
  std::string tokenKey_;
  bool initialised_ = false;
  int activations_ = 0;
  int requestCounter_ = 0;
  int postCounter_ = 0;
};

}  // namespace platform
