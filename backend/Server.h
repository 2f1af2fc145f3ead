#pragma once
// The loopback test backend: the game's scripts as POST /api/<script>.php on
// 127.0.0.1, static files at the root, SQLite state, and faults a test can
// inject per script. It is the client's peer and shares none of its code.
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
  // The identity-token key, the start values and the mail outbox, whose
  // folder is the data file's when not given.
  AccountOptions accounts;
  KelmOptions kelm;         // the analytics service's app token and secret
  HttpLimits http;          // how long and how much one connection may hold the server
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

  // Sets or replaces the handler of a script ("get_city_data.php"). Handlers
  // run on server threads, several at once.
  void Handle(const std::string& script, Handler handler);

  // The next calls of script get fault instead of the normal reply: `times`
  // calls, or every call until ClearFaults() when not given. Faults injected
  // for one script apply one after another, in the order injected.
  void InjectFault(const std::string& script, Fault fault,
                   std::optional<int> times = std::nullopt);
  void ClearFaults();

  // Every script call received, in arrival order, faulted ones included.
  std::vector<ScriptCall> Received() const;
  void ClearReceived();
  // What "error_reporting.php" has stored: script name and error text.
  std::vector<std::pair<std::string, std::string>> ErrorReports();

  // Waits until at least count calls have arrived; false after limit.
  bool WaitForCalls(std::size_t count, std::chrono::milliseconds limit) const;

  Database& Db() { return db_; }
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
  void Serve(const httplib::Request& request, const std::string& body,
             httplib::Response& response);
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

  mutable std::mutex received_mutex_;
  mutable std::condition_variable received_changed_;
  std::vector<ScriptCall> received_;

  std::mutex stop_mutex_;
  std::condition_variable stop_changed_;
  bool stopping_ = false;
};

}  // namespace backend
