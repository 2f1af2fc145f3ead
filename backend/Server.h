#pragma once
// The loopback test backend: the game's scripts as POST /api/<script>.php on
// 127.0.0.1, static files at the root (the connection-test page also beside
// the scripts, at /api/connection-test.html), SQLite state, and faults a test
// can inject per script. It is the client's peer and shares none of its code.
//
// Before any script runs, in this order:
// - the "auth" query field must sign the fields (else 403, no body);
// - a "rid" field, the caller's request id, must be 1 to 64 lower-case hex
//   digits (else refused with kCodeBadFields). A request id the caller has
//   used for the same script in the last ten minutes gets the reply it had
//   then, if the script wrote, and the script does not run again; a copy
//   that comes while the first still runs waits for it. Before the session
//   check only the session secret that made the reply gets it back, since a
//   login may have replaced that secret;
// - a call that names a device user id in "uid" must carry its session
//   secret in "st" (else refused with kCodeBadSession), except
//   "get_unique_identifier.php", where "uid" is the platform's device key;
// - then injected faults, then the script.
// "error_reporting.php" is rate limited per user id (per address without
// one): over the limit, HTTP 429 and nothing stored; the newest reports are
// kept.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Fault.h"
#include "backend/HttpLimits.h"
#include "backend/KelmService.h"
#include "backend/RateLimiter.h"
#include "backend/ReplayStore.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"
#include "backend/Signature.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace backend {

class Bundles;

struct ServerOptions {
  int port = 0;                      // 0 picks a free port
  std::string data_file;             // empty keeps the state in memory
  std::filesystem::path seed_dir;    // empty: the seed folder of this source tree
  std::filesystem::path static_dir;  // empty: the static folder of this source tree
  // Scripts answer only requests whose "auth" query field signs their fields
  // with this key; others get 403 and no body.
  std::string signing_key = kDefaultSigningKey;
  bool require_signature = true;
  // Keep the calls that pass the signature check, for tests to read
  // (Received(), and the analytics service's own record). Off in the
  // program: a stranger's posts must not pile up in memory.
  bool record_calls = false;
  // The identity-token key, the start values and the mail outbox, whose
  // folder is the data file's when not given.
  AccountOptions accounts;
  KelmOptions kelm;             // the analytics service's app token and secret
  HttpLimits http;              // how long and how much one connection may hold the server
  ReplayStore::Limits replays;  // how long and how many replies each caller keeps
};

class Server {
 public:
  using Handler = std::function<Reply(const ScriptCall&)>;

  // Opens the state (seeding a new database). Throws std::runtime_error.
  explicit Server(ServerOptions options = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Returns once the socket listens. Throws std::runtime_error if it cannot.
  void Start();
  // Stops listening, cuts delays short and joins the server thread.
  void Stop();

  int Port() const;
  std::string BaseUrl() const;  // "http://127.0.0.1:PORT/"
  std::string ApiUrl() const;   // BaseUrl() + "api/"
  std::string KelmUrl() const;  // BaseUrl() + "kelm/"

  // Answers a call as a signed post would be answered once its signature
  // is checked, for a driver in this process; nothing where the connection
  // would close without a reply.
  std::optional<Reply> Respond(const ScriptCall& call);

  // Sets or replaces the handler of a script ("get_city_data.php"). Handlers
  // run on server threads, several at once.
  void Handle(const std::string& script, Handler handler);

  // The next calls of script get fault instead of the normal reply: `times`
  // calls, or every call until ClearFaults() when not given. Faults injected
  // for one script apply one after another, in the order injected.
  void InjectFault(const std::string& script, Fault fault, std::optional<int> times = std::nullopt);
  void ClearFaults();

  // Every script call that passed the signature check, in arrival order,
  // refused and faulted ones included, when the options record calls. The
  // values of secret fields read "<redacted>".
  std::vector<ScriptCall> Received() const;
  void ClearReceived();
  // What "error_reporting.php" has stored: script name and error text.
  std::vector<std::pair<std::string, std::string>> ErrorReports();

  // Waits until at least count calls are recorded; false after limit.
  bool WaitForCalls(std::size_t count, std::chrono::milliseconds limit) const;
  // Waits until no script call is being answered (delays and calls waiting
  // for their first copy included); false after limit.
  bool WaitUntilIdle(std::chrono::milliseconds limit) const;

  Database& Db() { return db_; }

  // The account scripts, whose clock and game-day rule the parts of a city

  // reply need.

  const AccountScripts& Accounts() const { return *accounts_; }
  // The content bundles and pictures served by GET, with their own faults.
  Bundles& bundles() { return *bundles_; }
  // The account scripts' state: clock, mails sent, notifications.
  AccountScripts& accounts() { return *accounts_; }
  // The analytics service, with its own calls received and faults.
  KelmService& kelm() { return *kelm_; }
  // Replaces the check of the identity tokens that social and Apple logins
  // and links carry; an empty function restores the default rule.
  void SetIdentityVerifier(IdentityVerifier verifier);

 private:
  // Counts a script call while it is being answered.
  class ServingCall {
   public:
    explicit ServingCall(Server& server);
    ~ServingCall();
    ServingCall(const ServingCall&) = delete;
    ServingCall& operator=(const ServingCall&) = delete;

   private:
    Server& server_;
  };

  void Serve(const httplib::Request& request, const std::string& body, httplib::Response& response);
  // The connection-test page beside the scripts, after the faults injected
  // for "connection-test.html".
  void ServeTestPage(const std::filesystem::path& page, httplib::Response& response);
  struct Outcome {
    Reply reply;
    bool drop = false;     // close the connection without a reply
    bool handled = false;  // the script's handler made the reply
  };
  // The checks before the script, then the script.
  Outcome Answer(const ScriptCall& call);
  // Faults, then the handler.
  Outcome Run(const ScriptCall& call);
  void HandleBuiltIns();
  // Sleeps for the delay unless the server stops first.
  void Wait(std::chrono::milliseconds delay);

  ServerOptions options_;
  Database db_;
  std::unique_ptr<Bundles> bundles_;
  std::unique_ptr<AccountScripts> accounts_;
  std::unique_ptr<KelmService> kelm_;

  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  std::future<void> thread_done_;
  int port_ = 0;

  std::mutex handlers_mutex_;
  std::map<std::string, Handler> handlers_;

  FaultQueue faults_;
  ReplayStore replays_;
  RateLimiter error_reports_limit_;

  mutable std::mutex received_mutex_;
  mutable std::condition_variable received_changed_;
  std::vector<ScriptCall> received_;

  mutable std::mutex serving_mutex_;
  mutable std::condition_variable serving_changed_;
  std::size_t serving_ = 0;

  std::mutex stop_mutex_;
  std::condition_variable stop_changed_;
  bool stopping_ = false;
};

// A call as it is recorded: the values of secret fields replaced.
ScriptCall RecordedCall(const ScriptCall& call);

}  // namespace backend
