#pragma once
// The social network the game signs in with: initialisation and the
// app-activation event, logins, the graph, app requests, link sharing and
// app events. Every answer comes later on the main thread.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The session a login hands over. `token` is the identity token the game
// passes to its backend, which checks it before it links or logs in.
struct SocialAccessToken {
  std::string userId;
  std::string token;
  std::vector<std::string> permissions;
};

struct SocialLoginResult {
  bool cancelled = false;
  std::string error;  // empty unless the login failed
  std::optional<SocialAccessToken> accessToken;
  bool failed() const { return cancelled || !error.empty() || !accessToken; }
};

enum class GraphMethod { Get, Post, Delete };

struct GraphResult {
  std::string error;  // empty on success
  std::string text;   // the reply as JSON text ("" on an error)
};

enum class AppRequestAction { None, Send, AskFor, Turn };

struct AppRequestResult {
  bool cancelled = false;
  std::string error;
  std::string requestId;
  std::vector<std::string> to;  // the recipients
  // The result as the dialog hands it over; recipients appear either as
  // "to" (comma-separated) or as "to[0]", "to[1]" and so on.
  std::vector<std::pair<std::string, std::string>> resultFields;
  std::string rawResult;  // the same as JSON text
};

struct ShareResult {
  bool cancelled = false;
  std::string error;
  std::string postId;
};

class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;

  // The current world's social network.
  static SocialNetwork& Current();

  virtual void Init(std::function<void()> onInitialised) = 0;
  virtual bool IsInitialized() const = 0;
  // The app-activation event the network counts app opens by.
  virtual void ActivateApp() = 0;

  virtual bool IsLoggedIn() const = 0;
  // The current session, or none when logged out.
  virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
  virtual void RefreshCurrentAccessToken(std::function<void(bool refreshed)> callback) = 0;

  // The login stored on this device, without a dialog.
  virtual void ExpressLogin(std::function<void(const SocialLoginResult&)> callback) = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const SocialLoginResult&)> callback) = 0;
  virtual void LogInWithPublishPermissions(
      const std::vector<std::string>& permissions,
      std::function<void(const SocialLoginResult&)> callback) = 0;
  virtual void LogOut() = 0;

  // A graph query such as "me?fields=id,first_name" or "me/friends?limit=10".
  // Lists come as {"data": [...], "paging": {...}}; "paging" has "next"
  // (a query for the following page) while more remain.
  virtual void GraphRequest(const std::string& query, GraphMethod method,
                            std::function<void(const GraphResult&)> callback) = 0;

  virtual void AppRequest(const std::string& message, AppRequestAction action,
                          const std::string& objectId, const std::vector<std::string>& to,
                          const std::string& data, const std::string& title,
                          std::function<void(const AppRequestResult&)> callback) = 0;

  virtual void ShareLink(const std::string& url, const std::string& title,
                         const std::string& description, const std::string& photoUrl,
                         std::function<void(const ShareResult&)> callback) = 0;

  // An app event; `valueToSum` is left out when it has none.
  virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                           const std::vector<std::pair<std::string, std::string>>& params) = 0;

  // The public graph address (no "/" at the end); profile pictures are
  // this + "/" + id + "/picture" and need no login.
  virtual std::string GraphBaseUrl() const = 0;
};

}  // namespace platform
