#pragma once
// The maker's analytics service, on its own base path beside the game's
// scripts:
//
//   POST /kelm/<script>?auth=<digest>     (BaseUrl() + "kelm/" + script)
//
// Every request carries the app token in the form field "token" and is
// signed: digest = lower-case hex SHA-1 of
//   app secret + the values of all form fields (the token included), joined
//   without separators in ascending byte order of their keys + app secret.
// The query is not signed; a script address that has its own query gets
// "&auth=". A missing or wrong digest or token gets 403 and no body.
//
// The app token and secret are options. Their defaults, which the client
// uses unless configured otherwise, are chosen here:
//   app token  "a70367ed"
//   app secret "79cd086234993d9d673a31b8bc2e8f17a77cab46"
//
// Scripts and their replies ("success" and "code" always; a refusal has
// "success": false, a code and an "error" text, which the client only logs):
//   save_player.php          "player_id" (text), "dsr" (whole days since the
//                            device's first report)
//   session_started.php, session_ended.php, log_event.php,
//   batch_log_events.php, realtime_ad_revenue.php, attribute_user.php,
//   attribute_user_kochava.php          stored; nothing else in the reply;
//                            a session ends only with the device and
//                            advertising ids it started with
//   request_data_info.php, request_data_removal.php,
//   request_account_deletion.php        only for a game user id that this
//                            device (device id + "_" + advertising id, as
//                            registered) registered; the deletion also
//                            needs that user's session secret "st" and
//                            removes the game account
//   get_cpe_crosspromo.php   "data": the campaigns, with this device's install
//   cpe_clicked.php ("i" = campaign id), cpe_claim.php ("i" = install id;
//                            this device's completed install, once, also
//                            recorded as a credit of the campaign's reward
//                            for the game account the device registered,
//                            which the game's next "add_coins.php" or
//                            "add_tickets.php" takes)
//   get_crosspromo_app.php   "data": {"name", "app_icon_url",
//                            "google_play_url", "appstore_url"}
// The common fields "device_id", "advertising_id", "platform" and "version"
// name the device; scripts that keep per-device state refuse a call without
// "device_id". The logged events and ad revenue are rate limited per device
// (per address without one): over the limit, HTTP 429 with kCodeTooMany and
// nothing stored; their tables keep the newest rows.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/Database.h"
#include "backend/Fault.h"
#include "backend/RateLimiter.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace httplib {
class Server;
}  // namespace httplib

namespace backend {

class AccountScripts;

inline constexpr const char* kDefaultKelmAppToken = "a70367ed";
inline constexpr const char* kDefaultKelmAppSecret = "79cd086234993d9d673a31b8bc2e8f17a77cab46";

struct KelmOptions {
  // Both are secrets of the app: never logged.
  std::string app_token = kDefaultKelmAppToken;
  std::string app_secret = kDefaultKelmAppSecret;
};

class KelmService {
 public:
  using Wait = std::function<void(std::chrono::milliseconds)>;

  static constexpr const char* kBasePath = "kelm/";

  // Refusal codes.
  static constexpr int kCodeNoDevice = 1;      // no "device_id"
  static constexpr int kCodeBadFields = 2;     // missing or malformed fields
  static constexpr int kCodeNotOwner = 3;      // not this device's user or install
  static constexpr int kCodeNotFound = 4;      // no such campaign, install, session or app
  static constexpr int kCodeNotCompleted = 5;  // a claim before the campaign was completed
  static constexpr int kCodeClaimed = 6;       // a second claim
  static constexpr int kCodeTooMany = 7;       // over the rate limit: HTTP 429, try later
  static constexpr int kCodeNoAccount = 8;     // a claim from a device that registered no game user

  static constexpr const char* kClaimScript = "cpe_claim.php";

  static constexpr std::size_t kMaxTextBytes = 64 * 1024;

  // accounts answers who owns a game user id; wait sleeps for a fault's delay
  // unless the server stops first.
  KelmService(Database& db, AccountScripts& accounts, KelmOptions options, Wait wait);

  // Adds the POST route.
  void Install(httplib::Server& http);

  // The reply to a call that has passed the signature check.
  Reply Answer(const ScriptCall& call);
  // Whether the call's "auth" query field and "token" field are right.
  bool Signed(const ScriptCall& call) const;

  // The next calls of script get the fault: `times` calls, or every call
  // until cleared. Faults come after the signature check.
  void InjectFault(const std::string& script, Fault fault, std::optional<int> times = std::nullopt);
  void ClearFaults();
  // Whether calls that pass the signature check are kept for Received();
  // off unless the server's options record calls.
  void SetRecording(bool record);
  // Every call kept, in arrival order, refused and faulted ones included;
  // the values of secret fields read "<redacted>".
  std::vector<ScriptCall> Received() const;
  void ClearReceived();

 private:
  using Script = Reply (KelmService::*)(const ScriptCall&);

  Reply SavePlayer(const ScriptCall& call);
  Reply SessionStarted(const ScriptCall& call);
  Reply SessionEnded(const ScriptCall& call);
  Reply LogEvent(const ScriptCall& call);
  Reply BatchLogEvents(const ScriptCall& call);
  Reply RealtimeAdRevenue(const ScriptCall& call);
  Reply AttributeUser(const ScriptCall& call);
  Reply AttributeUserKochava(const ScriptCall& call);
  Reply RequestDataInfo(const ScriptCall& call);
  Reply RequestDataRemoval(const ScriptCall& call);
  Reply RequestAccountDeletion(const ScriptCall& call);
  Reply GetCpeCrosspromo(const ScriptCall& call);
  Reply CpeClicked(const ScriptCall& call);
  Reply CpeClaim(const ScriptCall& call);
  Reply GetCrosspromoApp(const ScriptCall& call);

  // The game account the device registered (AccountScripts::DeviceOwnsUser),
  // none when it registered none.
  std::optional<std::int64_t> GameAccountOf(const ScriptCall& call, const std::string& device);
  Reply Attribution(const ScriptCall& call, const char* source);
  Reply DataRequest(const ScriptCall& call, const char* kind);

  Database& db_;
  AccountScripts& accounts_;
  KelmOptions options_;
  Wait wait_;
  std::map<std::string, Script> scripts_;

  // Per device, else per address: logged events (a batch counts each), ad
  // revenue reports.
  RateLimiter events_limit_;
  RateLimiter ad_revenue_limit_;

  FaultQueue faults_;
  std::atomic<bool> recording_{false};
  mutable std::mutex received_mutex_;
  std::vector<ScriptCall> received_;
};

}  // namespace backend
