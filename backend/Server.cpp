#include "backend/Server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "backend/AchievementScripts.h"
#include "backend/Bundles.h"
#include "backend/ChestScripts.h"
#include "backend/CityScripts.h"
#include "backend/CoinRequestScripts.h"
#include "backend/CommunityScripts.h"
#include "backend/DailyScripts.h"
#include "backend/EarlyAccessScripts.h"
#include "backend/EncounterScripts.h"
#include "backend/EventScripts.h"
#include "backend/FreeShopScripts.h"
#include "backend/FriendPopupScripts.h"
#include "backend/FriendScripts.h"
#include "backend/GlobeMonitorScripts.h"
#include "backend/GuitarScripts.h"
#include "backend/HotelScripts.h"
#include "backend/HttpReplies.h"
#include "backend/HttpServer.h"
#include "backend/InvitationScripts.h"
#include "backend/InviteScripts.h"
#include "backend/ItemScripts.h"
#include "backend/JobEarningsScripts.h"
#include "backend/JobScripts.h"
#include "backend/LevelUpScripts.h"
#include "backend/LotteryScripts.h"
#include "backend/MonthRewardScripts.h"
#include "backend/NewspaperScripts.h"
#include "backend/NightScripts.h"
#include "backend/PadScripts.h"
#include "backend/PassScripts.h"
#include "backend/PassportScripts.h"
#include "backend/QuestScripts.h"
#include "backend/QuestionGameScripts.h"
#include "backend/RateLimiter.h"
#include "backend/ResumeScripts.h"
#include "backend/RewardScripts.h"
#include "backend/RowCap.h"
#include "backend/Seed.h"
#include "backend/ShopScripts.h"
#include "backend/SightScripts.h"
#include "backend/SouvenirStoreScripts.h"
#include "backend/StoreScripts.h"
#include "backend/TimelineScripts.h"
#include "backend/TouristCenterScripts.h"
#include "backend/TravelCenterScripts.h"
#include "backend/TravelScripts.h"
#include "backend/TripHistoryScripts.h"
#include "backend/UnlockScripts.h"

namespace backend {
namespace {

constexpr const char* kHost = "127.0.0.1";
// Scripts live under /api/; "/bundles/" and "/kelm/" are kept for the
// content bundles and the analytics service.
constexpr const char* kScriptRoute = R"(/api/([^/]+))";
// The connection-test page is also served beside the scripts, where the
// client's probe asks for it, and so is an item's picture, which the
// client's image loader fetches; every other name there takes POST only.
constexpr const char* kTestPage = "connection-test.html";
constexpr const char* kHtmlType = "text/html";
constexpr const char* kTestPageRoute = R"(/api/connection-test\.html)";
constexpr const char* kItemUrlRoute = R"(/api/get_item_url\.php)";
constexpr const char* kPostOnlyScriptRoute =
    R"(/api/(?!connection-test\.html$|get_item_url\.php$)[^/]+)";
// One connection carries a whole test run; httplib's default closes it after
// five requests, which would make every client reconnect all the time.
constexpr std::size_t kKeepAliveRequests = 1'000'000;
// What an error report keeps of the script name and of the error text.
constexpr std::size_t kMaxReportNameBytes = 256;
constexpr std::size_t kMaxReportErrorBytes = 16 * 1024;
// The game reports a reply it could not read, one a call: a player never
// sends 60 in a row or more than one every 10 s after that. The newest
// 10,000 reports (at most about 170 MB) are kept.
constexpr RateLimiter::Limits kErrorReportLimits{.burst = 60, .refill_seconds = 10};
constexpr std::int64_t kMaxErrorReports = 10000;
constexpr int kTooManyStatus = 429;
constexpr auto kStartLimit = std::chrono::seconds(10);
constexpr auto kStopRetry = std::chrono::milliseconds(10);
constexpr int kStopAttempts = 1000;

// Here "uid" is the platform's device key, and the caller has no session yet.
constexpr const char* kUniqueIdentifierScript = "get_unique_identifier.php";
constexpr const char* kUidField = "uid";
constexpr const char* kSessionField = "st";
constexpr const char* kRequestIdField = "rid";
constexpr std::size_t kMaxRequestIdChars = 64;
constexpr const char* kRedacted = "<redacted>";
// Fields whose values no record keeps, and those secret in some scripts only.
constexpr const char* kSecretFields[] = {"p", "id_token", "st", "e"};
constexpr const char* kPushTokenField = "t";
constexpr const char* kPushTokenScripts[] = {"save_firebase_token.php",
                                             "unregister_firebase_token.php"};

bool WellFormedRequestId(const std::string& rid) {
  return !rid.empty() && rid.size() <= kMaxRequestIdChars &&
         rid.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Whose request id it is: a user's, a device key's, or, for a caller who
// names neither, his address's. Ids are the caller's own per script.
std::string ReplayKey(const ScriptCall& call, const std::string& rid) {
  const auto uid = call.Field(kUidField);
  const std::string caller =
      !uid ? "address\n" + call.address
           : (call.script == kUniqueIdentifierScript ? "device\n" : "user\n") + *uid;
  return call.script + "\n" + caller + "\n" + rid;
}

// Whose quota a kept reply counts in: a user whose session was checked;
// anyone else his address's, as a device key is anyone's to name.
std::string ReplayOwner(const ScriptCall& call) {
  const auto uid = call.Field(kUidField);
  if (uid && call.script != kUniqueIdentifierScript) return "user\n" + *uid;
  return "address\n" + call.address;
}

// Holds a request id's claim for the time its request is answered.
class ReplayClaim {
 public:
  ReplayClaim(ReplayStore& store, std::string key) : store_(store), key_(std::move(key)) {}
  ~ReplayClaim() { store_.Release(key_); }
  ReplayClaim(const ReplayClaim&) = delete;
  ReplayClaim& operator=(const ReplayClaim&) = delete;

 private:
  ReplayStore& store_;
  std::string key_;
};

// Ours replace httplib's default socket options, so address reuse is set
// here again. Without TCP_NODELAY a reply's header and body writes meet the
// client's delayed ACK and kept-alive requests stall at about 40 a second.
// Accepted connections inherit it from the listening socket.
void SocketOptions(socket_t sock) {
  const int yes = 1;
  setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
}

// httplib 0.11 lets a kept-alive connection idle out its whole timeout even
// after stop(), so a client still holding one would stall Stop() for seconds.
// Shutting down our end wakes those waits at once. Our ends are the sockets
// whose local address is our port and that have a peer; the client ends of
// in-process clients have our port as the peer, not the local side.
void ShutDownConnections(int port) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        local.sin_family != AF_INET || local.sin_addr.s_addr != htonl(INADDR_LOOPBACK) ||
        ntohs(local.sin_port) != port) {
      continue;
    }
    sockaddr_in peer{};
    length = sizeof(peer);
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) continue;
    shutdown(fd, SHUT_RDWR);
  }
}

Fields CopyHeaders(const httplib::Headers& headers) {
  return Fields(headers.begin(), headers.end());
}

bool IsFormBody(const std::string& content_type) {
  return content_type.empty() || content_type.rfind("application/x-www-form-urlencoded", 0) == 0;
}

std::filesystem::path OrDefault(const std::filesystem::path& path, const char* fallback) {
  return path.empty() ? std::filesystem::path(fallback) : path;
}

// A backend that keeps its state in a file sends its mails beside it.
AccountOptions WithOutbox(AccountOptions accounts, const std::string& data_file) {
  if (accounts.outbox_dir.empty() && !data_file.empty())
    accounts.outbox_dir = std::filesystem::absolute(data_file).parent_path();
  return accounts;
}

}  // namespace

Server::Server(ServerOptions options)
    : options_(std::move(options)),
      db_(options_.data_file.empty() ? Database::kInMemory : options_.data_file),
      replays_(db_, options_.replays, [this] { return accounts_->Now(); }),
      error_reports_limit_(kErrorReportLimits, [this] { return accounts_->Now(); }) {
  LoadSeed(db_, OrDefault(options_.seed_dir, TREKVALE_SEED_DIR));
  db_.Execute(
      "CREATE TABLE IF NOT EXISTS error_reports (id INTEGER PRIMARY KEY, script_name TEXT NOT "
      "NULL, "
      "error TEXT NOT NULL, uid TEXT NOT NULL, received_at INTEGER NOT NULL DEFAULT "
      "(strftime('%s', 'now')))");
  HandleBuiltIns();
  const auto seed_dir = OrDefault(options_.seed_dir, TREKVALE_SEED_DIR);
  bundles_ = std::make_unique<Bundles>(seed_dir / "bundles", seed_dir / "images",
                                       [this](std::chrono::milliseconds delay) { Wait(delay); });
  Handle(Bundles::kScript,
         [this](const ScriptCall& call) { return bundles_->AssetBundleReply(call, BaseUrl()); });
  accounts_ = std::make_unique<AccountScripts>(
      db_, WithOutbox(options_.accounts, options_.data_file), [this] { return BaseUrl(); });
  for (auto& [script, handler] : accounts_->Handlers()) Handle(script, std::move(handler));
  for (auto& [script, handler] : CommunityScripts::Handlers(db_, *accounts_, seed_dir))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : RewardScripts::Handlers(db_, *accounts_, seed_dir))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : ShopScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : ItemScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : EventScripts::Handlers(db_, *accounts_, seed_dir))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : JobScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : JobEarningsScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : FreeShopScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : MonthRewardScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : NewspaperScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : CityScripts::Handlers(db_, *accounts_, seed_dir))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : QuestionGameScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : NightScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : LevelUpScripts::Handlers(db_, *accounts_, seed_dir))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : ResumeScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : FriendScripts::Handlers(db_, *accounts_, seed_dir))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : FriendPopupScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : CoinRequestScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : DailyScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : TravelScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : UnlockScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : TravelCenterScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : QuestScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : TimelineScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : TripHistoryScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  // Before the Pad, whose "get_pad.php" reads the invite counts.
  for (auto& [script, handler] : InviteScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : InvitationScripts::Handlers(db_, *accounts_, seed_dir))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : PadScripts::Handlers(db_, *accounts_, seed_dir))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : SightScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : EncounterScripts::Handlers(db_, *accounts_, seed_dir))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : HotelScripts::Handlers(db_, *accounts_, seed_dir))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : PassportScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : ChestScripts::Handlers(db_, *accounts_, seed_dir))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : LotteryScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : EarlyAccessScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : AchievementScripts::Handlers(db_, *accounts_, seed_dir))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : GlobeMonitorScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : PassScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : SouvenirStoreScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : StoreScripts::Handlers(db_, *accounts_, seed_dir))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : TouristCenterScripts::Handlers(db_, *accounts_, seed_dir))
    Handle(script, std::move(handler));
  for (auto& [script, handler] : GuitarScripts::Handlers(db_, *accounts_))
    Handle(script, std::move(handler));
  kelm_ = std::make_unique<KelmService>(db_, *accounts_, options_.kelm,
                                        [this](std::chrono::milliseconds delay) { Wait(delay); });
  kelm_->SetRecording(options_.record_calls);
}

Server::~Server() { Stop(); }

void Server::Start() {
  if (http_) return;
  auto http = std::make_unique<HttpServer>(options_.http);
  http->set_socket_options(SocketOptions);
  http->set_tcp_nodelay(true);
  http->set_keep_alive_max_count(kKeepAliveRequests);

  const auto static_dir = OrDefault(options_.static_dir, TREKVALE_STATIC_DIR);
  if (!http->set_mount_point("/", static_dir.string())) {
    throw std::runtime_error("no static folder at " + static_dir.string());
  }
  bundles_->Install(*http);
  kelm_->Install(*http);
  http->PostOnly(kPostOnlyScriptRoute);
  http->PostOnly("/" + std::string(KelmService::kBasePath) + "[^/]+");
  http->Post(kScriptRoute, [this](const httplib::Request& request, httplib::Response& response,
                                  const httplib::ContentReader& content) {
    ServingCall serving(*this);
    std::string body;
    if (ReadBody(request, content, body, response)) Serve(request, body, response);
  });
  http->Get(kTestPageRoute,
            [this, static_dir](const httplib::Request&, httplib::Response& response) {
              ServingCall serving(*this);
              ServeTestPage(static_dir / kTestPage, response);
            });
  http->Get(kItemUrlRoute, [this](const httplib::Request& request, httplib::Response& response) {
    ServingCall serving(*this);
    const auto file =
        ItemScripts::ImageFile(db_, request.get_param_value(ItemScripts::kItemUrlField));
    Send(
        file ? bundles_->ServeImage(*file) : Reply::Text("no such item picture", "text/plain", 404),
        response);
  });
  http->set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, const std::exception_ptr& error) {
        std::string what = "handler failed";
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          what = e.what();
        } catch (...) {
        }
        Send(Reply::Json({{"error", what}}, 500), response);
      });

  if (options_.port == 0) {
    port_ = http->bind_to_any_port(kHost);
    if (port_ <= 0) throw std::runtime_error("cannot bind a free port on 127.0.0.1");
  } else {
    if (!http->bind_to_port(kHost, options_.port)) {
      throw std::runtime_error("cannot bind 127.0.0.1:" + std::to_string(options_.port));
    }
    port_ = options_.port;
  }
  if (!http->RaiseBacklog()) throw std::runtime_error("cannot raise the listen backlog");

  {
    std::lock_guard lock(stop_mutex_);
    stopping_ = false;
  }
  replays_.SetStopping(false);
  std::promise<void> done;
  thread_done_ = done.get_future();
  thread_ = std::thread([raw = http.get(), done = std::move(done)]() mutable {
    raw->listen_after_bind();
    done.set_value();
  });
  http_ = std::move(http);

  // The socket already listens; waiting for the accept loop makes a Stop()
  // right after Start() reach it.
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  while (!http_->is_running()) {
    if (thread_done_.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready ||
        std::chrono::steady_clock::now() > deadline) {
      Stop();
      throw std::runtime_error("server thread did not start");
    }
  }
}

void Server::Stop() {
  if (!http_) return;
  {
    std::lock_guard lock(stop_mutex_);
    stopping_ = true;
  }
  stop_changed_.notify_all();
  replays_.SetStopping(true);
  // stop() only reaches a running accept loop, so repeat until it has ended.
  for (int attempt = 0; attempt < kStopAttempts; ++attempt) {
    http_->stop();
    ShutDownConnections(port_);
    if (thread_done_.wait_for(kStopRetry) == std::future_status::ready) break;
  }
  thread_.join();
  http_.reset();
}

int Server::Port() const { return port_; }

std::string Server::BaseUrl() const {
  return "http://" + std::string(kHost) + ":" + std::to_string(port_) + "/";
}

std::string Server::ApiUrl() const { return BaseUrl() + "api/"; }

std::string Server::KelmUrl() const { return BaseUrl() + KelmService::kBasePath; }

void Server::SetIdentityVerifier(IdentityVerifier verifier) {
  accounts_->SetIdentityVerifier(std::move(verifier));
}

void Server::Handle(const std::string& script, Handler handler) {
  std::lock_guard lock(handlers_mutex_);
  handlers_[script] = std::move(handler);
}

void Server::InjectFault(const std::string& script, Fault fault, std::optional<int> times) {
  faults_.Inject(script, std::move(fault), times);
}

void Server::ClearFaults() { faults_.Clear(); }

std::vector<ScriptCall> Server::Received() const {
  std::lock_guard lock(received_mutex_);
  return received_;
}

void Server::ClearReceived() {
  std::lock_guard lock(received_mutex_);
  received_.clear();
}

bool Server::WaitForCalls(std::size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock lock(received_mutex_);
  return received_changed_.wait_for(lock, limit, [&] { return received_.size() >= count; });
}

bool Server::WaitUntilIdle(std::chrono::milliseconds limit) const {
  std::unique_lock lock(serving_mutex_);
  return serving_changed_.wait_for(lock, limit, [&] { return serving_ == 0; });
}

Server::ServingCall::ServingCall(Server& server) : server_(server) {
  std::lock_guard lock(server_.serving_mutex_);
  ++server_.serving_;
}

Server::ServingCall::~ServingCall() {
  {
    std::lock_guard lock(server_.serving_mutex_);
    --server_.serving_;
  }
  server_.serving_changed_.notify_all();
}

void Server::Serve(const httplib::Request& request, const std::string& body,
                   httplib::Response& response) {
  ScriptCall call;
  call.script = request.matches[1];
  if (IsFormBody(request.get_header_value("Content-Type"))) {
    // httplib's params are a sorted multimap; the raw body keeps the order.
    call.fields = ParseUrlEncoded(body);
  }
  if (const auto mark = request.target.find('?'); mark != std::string::npos) {
    call.query = ParseUrlEncoded(std::string_view(request.target).substr(mark + 1));
  }
  call.headers = CopyHeaders(request.headers);
  call.address = request.remote_addr;

  if (options_.require_signature &&
      !SignatureMatches(call.fields, options_.signing_key, call.QueryField("auth").value_or(""))) {
    response.status = 403;
    return;
  }
  if (options_.record_calls) {
    {
      std::lock_guard lock(received_mutex_);
      received_.push_back(RecordedCall(call));
    }
    received_changed_.notify_all();
  }

  const Outcome outcome = Answer(call);
  if (outcome.drop) return Drop(response);
  Send(outcome.reply, response);
}

void Server::ServeTestPage(const std::filesystem::path& page, httplib::Response& response) {
  if (const auto fault = faults_.Take(kTestPage)) {
    if (fault->delay.count() > 0) Wait(fault->delay);
    if (fault->kind == Fault::Kind::Drop) return Drop(response, kHtmlType);
    if (fault->reply) return Send(*fault->reply, response);
  }
  std::ifstream in(page, std::ios::binary);
  if (!in) return Send(Reply::Text("no connection-test page", "text/plain", 404), response);
  Send(Reply::Text(std::string(std::istreambuf_iterator<char>(in), {}), kHtmlType), response);
}

std::optional<Reply> Server::Respond(const ScriptCall& call) {
  const ServingCall serving(*this);
  Outcome outcome = Answer(call);
  if (outcome.drop) return std::nullopt;
  return std::move(outcome.reply);
}

Server::Outcome Server::Answer(const ScriptCall& call) {
  const auto rid = call.Field(kRequestIdField);
  if (rid && !WellFormedRequestId(*rid)) return {Refuse(AccountScripts::kCodeBadFields)};
  const auto uid = call.Field(kUidField);
  const auto st = call.Field(kSessionField);
  const auto sessionHolds = [&] {
    return !uid || call.script == kUniqueIdentifierScript ||
           accounts_->sessions().Check(*uid, st.value_or(""));
  };
  if (!rid) {
    if (!sessionHolds()) return {Refuse(AccountScripts::kCodeBadSession)};
    return Run(call);
  }

  const std::string key = ReplayKey(call, *rid);
  // A copy that comes while the first still runs waits here for its end.
  if (!replays_.Claim(key)) return {{}, true};
  const ReplayClaim claim(replays_, key);
  const std::string secretHash = Sessions::Hash(st.value_or(""));
  const auto stored = replays_.Find(key);
  // A retry of a login carries the secret that the login replaced, so its
  // stored reply is given before the session is checked.
  if (stored && stored->secretHash == secretHash) return {stored->reply};
  if (!sessionHolds()) return {Refuse(AccountScripts::kCodeBadSession)};
  if (stored) return {stored->reply};

  // The reply is kept in the transaction of the script's writes, so a
  // write that committed is never run again by its retry, a restart
  // between them included; a script that wrote nothing keeps nothing.
  Database::WriteScope writes(db_);
  Outcome outcome = Run(call);
  writes.Commit([&] {
    // Only what a script answered is kept; a fault's answer is not the script's.
    if (outcome.handled) replays_.Keep(key, ReplayOwner(call), secretHash, outcome.reply);
  });
  return outcome;
}

Server::Outcome Server::Run(const ScriptCall& call) {
  if (const auto fault = faults_.Take(call.script)) {
    if (fault->delay.count() > 0) Wait(fault->delay);
    if (fault->kind == Fault::Kind::Drop) return {{}, true};
    if (fault->reply) return {*fault->reply};
  }
  Handler handler;
  {
    std::lock_guard lock(handlers_mutex_);
    if (const auto it = handlers_.find(call.script); it != handlers_.end()) handler = it->second;
  }
  if (!handler) return {Reply::Json({{"error", "unknown script"}}, 404)};
  return {handler(call), false, true};
}

ScriptCall RecordedCall(const ScriptCall& call) {
  ScriptCall recorded = call;
  const bool pushScript = std::find(std::begin(kPushTokenScripts), std::end(kPushTokenScripts),
                                    call.script) != std::end(kPushTokenScripts);
  for (auto& [key, value] : recorded.fields) {
    const bool secret = std::find(std::begin(kSecretFields), std::end(kSecretFields), key) !=
                            std::end(kSecretFields) ||
                        (pushScript && key == kPushTokenField);
    if (secret) value = kRedacted;
  }
  return recorded;
}

void Server::HandleBuiltIns() {
  // A report is kept, however long or garbled, but only as much of it as
  // helps and only as text every reader of the table can read.
  Handle("error_reporting.php", [this](const ScriptCall& call) {
    const auto field = [&call](const char* key, std::size_t most) {
      return BoundedUtf8(call.Field(key).value_or(""), most);
    };
    // A "uid" here has passed the session check; without one the address
    // is all that names the caller.
    const auto uid = call.Field(kUidField);
    if (!error_reports_limit_.Take(uid ? "user\n" + *uid : "address\n" + call.address))
      return Reply::Json(Envelope(nullptr, false, AccountScripts::kCodeTooMany), kTooManyStatus);
    db_.Transaction([&] {
      db_.Execute("INSERT INTO error_reports (script_name, error, uid) VALUES (?, ?, ?)",
                  {field("script_name", kMaxReportNameBytes), field("error", kMaxReportErrorBytes),
                   field("uid", kMaxReportNameBytes)});
      KeepNewestRows(db_, "error_reports", kMaxErrorReports);
    });
    return Reply::Json(Envelope());
  });
}

std::vector<std::pair<std::string, std::string>> Server::ErrorReports() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& row : db_.Query("SELECT script_name, error FROM error_reports ORDER BY id"))
    out.emplace_back(row.at("script_name").get<std::string>(), row.at("error").get<std::string>());
  return out;
}

void Server::Wait(std::chrono::milliseconds delay) {
  std::unique_lock lock(stop_mutex_);
  stop_changed_.wait_for(lock, delay, [this] { return stopping_; });
}

}  // namespace backend
