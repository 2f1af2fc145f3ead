#pragma once
// The only road to the game backend. A feature posts a script's address,
// its form fields and a callback; the client adds the common fields, signs
// them, queues the request behind every earlier one, retries a transport
// failure once, shows its error popups itself and hands back the raw reply
// text, or none when the reply is unusable. DoPostJson hands back the reply
// object instead, read once by the client.
//
// Every reply a feature gets none for has been shown to the player already:
// the no-connection popup after a second transport failure, the
// script-error popup for any reply that arrived but is not a JSON object
// without "error" (empty, blank, null, malformed, not an object, an "error"
// member) or that the callback failed on. A feature given none only has to
// lead on. A reply that is an object but lacks what the feature needs is
// the feature's to report (ReportUnusableReply). skipErrorPopup leaves all
// of it to the feature, which then shows its own message.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/WebRequest.h"
#include "game/common/JsonReader.h"
#include "game/net/FormFields.h"

namespace game {

// How a request is made; every flag is off by default.
struct PostOptions {
  // Keep the request object after the request ends.
  bool skipDestructionAtEnd = false;
  // Fire and forget: the reply is not read and the callback never runs.
  bool errorReportCall = false;
  // Show neither error popup.
  bool skipErrorPopup = false;
  // Answer from the reply stored today for this address and fields; a
  // failed fetch stores nothing and never calls back.
  bool cachedPerQzDay = false;
};

class WwwManager : public engine::Behaviour {
 public:
  using Callback = std::function<void(const std::optional<std::string>&)>;
  using JsonCallback = std::function<void(const std::optional<Json>&)>;

  static constexpr const char* kErrorReportScript = "error_reporting.php";
  // The error popup's texts, shared with the start scene's own.
  static constexpr const char* kErrorTitle = "Error";
  static constexpr const char* kScriptErrorTerm = "Common texts/COMMON_SCRIPT_ERROR";
  static constexpr const char* kErrorButtonText = "Okay";
  // The device's session secret: the preference beside "uid", and the form
  // field that proves the user id with it.
  static constexpr const char* kSessionPref = "session";
  static constexpr const char* kSessionField = "st";
  // Each request's own id, kept for its retry, so the backend runs it once.
  static constexpr const char* kRequestIdField = "rid";
  // Logged reply bodies stop after this many bytes.
  static constexpr size_t kLoggedBodyBytes = 2048;

  // The remote settings every request carries live above this area, which
  // fills these; unset, they are sent as missing.
  struct Hooks {
    // The remote energy per hour, sent as "eph".
    std::function<std::optional<std::string>()> energyPerHour;
    // The remote switch for energy that refills over time, sent as "tbe".
    std::function<bool()> timeBasedEnergy;
    // Told the script whenever an error popup opens for one of its replies
    // (not when one was on screen already).
    std::function<void(const std::string& script)> errorShown;
  };
  static Hooks& hooks();

  std::string url;
  FormFields parameters;
  Callback callback;
  JsonCallback jsonCallback;
  bool skipDestructionAtEnd = false;
  bool prevError = false;
  bool errorReportCall = false;
  bool skipErrorPopup = false;
  std::string privateKey;

  // Returns the request, or null when the reply came from the cache (the
  // callback has then run already).
  static WwwManager* DoPost(const std::string& url, std::optional<FormFields> parameters = {},
                            Callback callback = {}, PostOptions options = {});
  // The same request, handing the callback the reply object as JsonReader
  // reads it, or none wherever DoPost hands none; a cached reply is read
  // from the stored text.
  static WwwManager* DoPostJson(const std::string& url, std::optional<FormFields> parameters,
                                JsonCallback callback, PostOptions options = {});
  // For a step that spends or earns: the fields get one request id for
  // the whole action (kept when they carry one), and a reply that `usable`
  // rejects, or none, is asked once more with the very same fields, which
  // the backend answers from its stored reply without running the script
  // twice. The first try shows no popup; the second shows the client's
  // popups as any request does. The callback gets the last reply and
  // whether it was usable; on false the feature takes its failure path.
  using UsableReply = std::function<bool(const Json& reply)>;
  using RetriedCallback = std::function<void(const std::optional<Json>& reply, bool usable)>;
  static void DoPostJsonRetried(const std::string& url, FormFields parameters, UsableReply usable,
                                RetriedCallback callback);
  // Forgets today's cached reply of that address and fields.
  static void ClearCache(const std::string& url, const std::optional<FormFields>& parameters);

  // The backend's base address (ends in "/").
  static std::string& API_URL();
  // The device's backend user id; loaded from the preference "uid" on use.
  static std::optional<std::string>& UID();
  // The device's session secret; loaded from the preference "session" on
  // use. Never logged.
  static std::optional<std::string>& Session();
  // Stores the session secret a reply carries beside "data" (a non-empty
  // text in "session"); false, storing nothing, when it carries none.
  static bool StoreSession(const Json& reply);
  // Forgets the device's user id and session secret, stored and cached.
  static void ForgetUser();
  // A feature's failure path for a reply that arrived but that its code
  // cannot use (a wrong type, a missing member): a log line naming the
  // script and why, and the script-error popup.
  static void ReportUnusableReply(const std::string& script, const std::string& why);
  // A reply body as a log line may show it: the session secret replaced
  // (malformed text too) and cut after kLoggedBodyBytes.
  static std::string LoggedBody(const std::string& body);
  // 16 random bytes as 32 lower-case hexadecimal digits.
  static std::string NewRequestId();
  // The queue; index 0 may run.
  static std::vector<engine::Ref<WwwManager>>& PendingCalls();

  // The signature of a set of fields: SHA-1 of key + values in key order +
  // key, lower case.
  static std::string Sign(const FormFields& fields, const std::string& key);
  // "get_city_data.php" of ".../get_city_data.php?x=1".
  static std::string ScriptName(const std::string& url);
  static std::string CacheKey(const std::string& url, const std::optional<FormFields>& parameters);

  void SetParams(std::string url, FormFields parameters, Callback callback,
                 JsonCallback jsonCallback, const PostOptions& options);

 private:
  // Common fields added; the request queued with its callbacks, or
  // answered from today's cache (then null).
  static WwwManager* Post(const std::string& url, std::optional<FormFields> parameters,
                          Callback callback, JsonCallback jsonCallback, PostOptions options);
  engine::Routine Run();
  static void ShowErrorPopup(const std::string& script, bool noConnection);
  void HandleReply(const engine::WebRequest& request, bool transportFailed);
  void Finish();
  std::string SignedUrl() const;
  std::string RedactedUrl() const;
  std::string RedactedFields() const;
  void LogReadFailure(const engine::WebRequest& request, const std::string& failure) const;
  // Hands a usable reply to whichever callback the request has; false, with
  // the failure, when the callback threw.
  bool Deliver(const std::string& body, const std::optional<Json>& parsed, std::string* failure);
  std::string signature_;
  // Set for a cached request: a usable reply is stored under it, and a
  // failure calls nobody back.
  std::optional<std::string> cacheKey_;
};

}  // namespace game
