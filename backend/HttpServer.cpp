#include "backend/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>

namespace backend {
namespace {

using Clock = std::chrono::steady_clock;

// A request line and headers past this size are not read on: httplib would
// keep growing its line buffer for as long as the client sends.
constexpr std::size_t kMaxHeadBytes = 64 * 1024;
constexpr std::size_t kNoByteLimit = std::numeric_limits<std::size_t>::max();
// After a reply that leaves part of the request unread, the rest is read and
// dropped for up to this long before the socket closes: closing with unread
// data sends a reset, which can destroy the reply before the client reads it.
constexpr auto kLinger = std::chrono::seconds(1);
constexpr const char* kJson = "application/json";

// Set while a worker serves a connection, so a reply can ask for the
// connection to close once written: routes run on the worker that reads the
// connection.
thread_local bool* t_close_after_reply = nullptr;

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max()));
}

// Waits until the socket is ready for events; false once the deadline passes
// or the socket fails.
bool WaitFor(socket_t sock, short events, Clock::time_point deadline) {
  for (;;) {
    const int wait = MillisecondsUntil(deadline);
    pollfd entry{sock, events, 0};
    const int ready = poll(&entry, 1, wait);
    if (ready > 0) return (entry.revents & POLLNVAL) == 0;
    if (ready == 0 || errno != EINTR) return false;
  }
}

void Address(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text));
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

// How far a request is in the input held for it.
enum class Readiness {
  Waiting,   // more of its head or body is still to come
  Complete,  // it is all here, or its reads will end at once
  Streamed,  // its body is read as it comes, by a thread of its own
};

// Bodies up to this size are read ahead by the event loop; larger ones, and
// chunked ones or ones behind an interim reply, are read as they come.
constexpr std::size_t kMostReadAhead = 256 * 1024;
// The input a connection may hold before its request is served.
constexpr std::size_t kMostHeld = kMaxHeadBytes + kMostReadAhead;

bool SameName(std::string_view name, std::string_view lower) {
  return name.size() == lower.size() &&
         std::equal(name.begin(), name.end(), lower.begin(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
}

struct Scan {
  Readiness readiness = Readiness::Waiting;
  bool head_done = false;
};

// Only says when to serve; httplib reads the request itself, so a request
// misjudged here is still answered as HTTP says, at worst after a wait.
Scan ScanRequest(std::string_view input, bool ended) {
  if (ended) return {Readiness::Complete, true};
  std::size_t end = std::string_view::npos;
  for (std::size_t i = input.find('\n'); i != std::string_view::npos; i = input.find('\n', i + 1)) {
    if (i + 1 < input.size() && input[i + 1] == '\n') {
      end = i + 2;
      break;
    }
    if (i + 2 < input.size() && input[i + 1] == '\r' && input[i + 2] == '\n') {
      end = i + 3;
      break;
    }
  }
  if (end == std::string_view::npos)
    return {input.size() >= kMaxHeadBytes ? Readiness::Complete : Readiness::Waiting, false};
  std::optional<std::uint64_t> length;
  std::size_t line = input.find('\n') + 1;
  while (line < end) {
    const std::size_t next = input.find('\n', line) + 1;
    const std::string_view text = input.substr(line, next - line);
    line = next;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = text.substr(0, colon);
    if (SameName(name, "transfer-encoding") || SameName(name, "expect"))
      return {Readiness::Streamed, true};
    if (!SameName(name, "content-length")) continue;
    std::string_view value = text.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
      value.remove_prefix(1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ' ||
                              value.back() == '\t'))
      value.remove_suffix(1);
    std::uint64_t number = 0;
    for (const char c : value) {
      // A malformed length is refused before any body is read.
      if (c < '0' || c > '9') return {Readiness::Complete, true};
      number = std::min<std::uint64_t>(number * 10 + static_cast<std::uint64_t>(c - '0'),
                                       std::numeric_limits<std::uint32_t>::max());
    }
    if (value.empty() || (length && *length != number)) return {Readiness::Complete, true};
    length = number;
  }
  if (length && *length > kMostReadAhead) return {Readiness::Streamed, true};
  const bool all_here = input.size() - end >= length.value_or(0);
  return {all_here ? Readiness::Complete : Readiness::Waiting, true};
}

// What arrived on a read that does not wait.
enum class Arrival { Open, Ended, Failed };

// One connection's bytes as httplib reads and writes them. The input lives
// as long as the connection, so bytes of a next request that arrived with
// this one are kept. Reads past what is held wait within the deadline and
// byte budget of the part of the request being read. A reply is collected
// whole and leaves in one send where the socket takes it: written in parts,
// the client often wakes for the head alone and waits again for the body.
class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(socket_t sock, std::chrono::milliseconds write_limit)
      : sock_(sock), write_limit_(write_limit) {}

  void Limit(Clock::time_point deadline, std::size_t budget) {
    deadline_ = deadline;
    budget_ = budget;
  }

  // Takes in what has arrived, up to kMostHeld bytes held.
  Arrival Fill() {
    char chunk[16 * 1024];
    while (in_.size() - offset_ < kMostHeld) {
      const ssize_t n = recv(sock_, chunk, sizeof(chunk), MSG_DONTWAIT);
      if (n > 0) {
        in_.append(chunk, static_cast<std::size_t>(n));
        // A short read took all there was; asking again would only hear so.
        if (static_cast<std::size_t>(n) < sizeof(chunk)) return Arrival::Open;
      } else if (n == 0) {
        return Arrival::Ended;
      } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        return Arrival::Open;
      } else if (errno != EINTR) {
        return Arrival::Failed;
      }
    }
    return Arrival::Open;
  }

  // Reads and drops what has arrived.
  Arrival Drain() {
    in_.clear();
    offset_ = 0;
    char scratch[4096];
    for (;;) {
      const ssize_t n = recv(sock_, scratch, sizeof(scratch), MSG_DONTWAIT);
      if (n == 0) return Arrival::Ended;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Arrival::Open;
      if (n < 0 && errno != EINTR) return Arrival::Failed;
    }
  }

  std::string_view Held() const { return std::string_view(in_).substr(offset_); }

  // The request is done: the input it used is let go.
  void EndRequest() {
    in_.erase(0, offset_);
    offset_ = 0;
    if (in_.empty() && in_.capacity() > kMostHeld) std::string().swap(in_);
  }

  bool Pending() const { return sent_ < out_.size(); }

  // Sends what the socket takes now; false when the socket failed. Sets
  // progressed when any of it went.
  bool SendNow(bool& progressed) {
    progressed = false;
    while (Pending()) {
      const ssize_t n =
          send(sock_, out_.data() + sent_, out_.size() - sent_, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        sent_ += static_cast<std::size_t>(n);
        progressed = true;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return true;
      } else if (n == 0 || errno != EINTR) {
        return false;
      }
    }
    ClearOutput();
    return true;
  }

  bool is_readable() const override {
    if (budget_ == 0) return false;
    if (offset_ < in_.size()) return true;
    return const_cast<ConnectionStream*>(this)->Flush() && WaitFor(sock_, POLLIN, deadline_);
  }

  // Writes are collected; sending waits for room itself.
  bool is_writable() const override { return true; }

  ssize_t read(char* ptr, std::size_t size) override {
    if (budget_ == 0) return -1;
    if (offset_ == in_.size()) {
      // The client may wait for what is collected (an interim reply) before
      // it sends the rest of its request.
      if (!Flush()) return -1;
      in_.clear();
      offset_ = 0;
    }
    while (offset_ == in_.size()) {
      // Most reads find their bytes already here, so the wait comes only
      // when there are none; the deadline holds either way.
      if (Clock::now() >= deadline_) return -1;
      char chunk[4096];
      const ssize_t n = recv(sock_, chunk, sizeof(chunk), MSG_DONTWAIT);
      if (n == 0) return 0;
      if (n > 0) {
        in_.append(chunk, static_cast<std::size_t>(n));
      } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        if (!WaitFor(sock_, POLLIN, deadline_)) return -1;
      } else if (errno != EINTR) {
        return -1;
      }
    }
    const std::size_t count = std::min({size, in_.size() - offset_, budget_});
    std::memcpy(ptr, in_.data() + offset_, count);
    offset_ += count;
    if (budget_ != kNoByteLimit) budget_ -= count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* ptr, std::size_t size) override {
    out_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    if (!remote_) remote_ = Name(getpeername);
    ip = remote_->first;
    port = remote_->second;
  }

  void get_local_ip_and_port(std::string& ip, int& port) const override {
    if (!local_) local_ = Name(getsockname);
    ip = local_->first;
    port = local_->second;
  }

  socket_t socket() const override { return sock_; }

 private:
  using Endpoint = std::pair<std::string, int>;

  // The addresses of a connection never change, so each is asked once.
  Endpoint Name(int (*get)(int, sockaddr*, socklen_t*)) const {
    Endpoint endpoint{"", 0};
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (get(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      Address(address, endpoint.first, endpoint.second);
    return endpoint;
  }

  void ClearOutput() {
    sent_ = 0;
    out_.clear();
    if (out_.capacity() > kMostHeld) std::string().swap(out_);
  }

  // Sends all that is collected, waiting for room; each send must make
  // progress within the write limit.
  bool Flush() {
    for (;;) {
      bool progressed = false;
      if (!SendNow(progressed)) return false;
      if (!Pending()) return true;
      if (!progressed && !WaitFor(sock_, POLLOUT, Clock::now() + write_limit_)) return false;
    }
  }

  socket_t sock_;
  std::chrono::milliseconds write_limit_;
  Clock::time_point deadline_ = Clock::now();
  std::size_t budget_ = 0;
  std::string in_;
  std::size_t offset_ = 0;
  std::string out_;
  std::size_t sent_ = 0;
  mutable std::optional<Endpoint> remote_;
  mutable std::optional<Endpoint> local_;
};

// Threads for the requests whose bodies are read as they come: each waits
// on its client, so each has its own, started as needed up to a cap and
// kept for the next ones.
class GrowingPool {
 public:
  explicit GrowingPool(std::size_t most) : most_(std::max<std::size_t>(most, 1)) {}
  ~GrowingPool() { Shutdown(); }
  GrowingPool(const GrowingPool&) = delete;
  GrowingPool& operator=(const GrowingPool&) = delete;

  void Enqueue(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      jobs_.push_back(std::move(job));
      // Workers that are waiting or still starting will each take one.
      if (jobs_.size() > ready_ && workers_.size() < most_) {
        ++ready_;
        workers_.emplace_back([this] { Work(); });
      }
    }
    changed_.notify_one();
  }

  // The jobs queued so far still run; later ones are dropped.
  void Shutdown() {
    std::vector<std::thread> workers;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      workers.swap(workers_);
    }
    changed_.notify_all();
    for (auto& worker : workers) {
      if (worker.joinable()) worker.join();
    }
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      --ready_;
      lock.unlock();
      job();
      lock.lock();
      ++ready_;
    }
  }

  const std::size_t most_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> workers_;
  std::size_t ready_ = 0;
  bool stopping_ = false;
};

// What a connection does once a reply is sent.
enum class Next { Wait, Streamed, Close, Linger };

struct Connection {
  Connection(std::uint64_t number, socket_t socket, std::chrono::milliseconds write_limit,
             std::size_t requests)
      : id(number), sock(socket), stream(socket, write_limit), requests_left(requests) {}

  enum class Phase { Reading, Writing, Lingering };

  const std::uint64_t id;
  const socket_t sock;
  ConnectionStream stream;
  std::size_t requests_left;
  Phase phase = Phase::Reading;
  Next after_write = Next::Wait;
  bool owned = true;           // a thread works on it; else it waits in the event loop
  bool ended = false;          // the client sends no more
  Clock::time_point deadline;  // of what it waits for
  // The current request's head and body deadlines, once its first byte or
  // its head's end is here.
  std::optional<Clock::time_point> head_deadline;
  std::optional<Clock::time_point> body_deadline;
};

constexpr auto kSweepEvery = std::chrono::milliseconds(10);
constexpr std::uint64_t kWakeId = 0;

std::size_t Cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return 4;
  return static_cast<std::size_t>(CPU_COUNT(&set));
}

}  // namespace

// The connections of a listening server. An event loop waits on every open
// connection at no thread's cost; a worker per core takes one whose request
// has all arrived, serves it and hands it back once the reply is out. A
// slow client holds no worker: its bytes are taken in as they come, and the
// loop ends it when its deadline passes. httplib owns this as its task
// queue; the accept loop's job only hands its socket over.
class HttpServer::Connections final : public httplib::TaskQueue {
 public:
  explicit Connections(HttpServer& server) : server_(server), streamed_(server.limits_.workers) {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = kWakeId;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    const std::size_t threads =
        server.limits_.threads > 0 ? server.limits_.threads : std::max<std::size_t>(Cores(), 4);
    for (std::size_t i = 0; i < threads; ++i) {
      workers_.emplace_back([this] {
        // Named, so that a profile tells the server's time from its clients'.
        pthread_setname_np(pthread_self(), "http-worker");
        Work();
      });
    }
    sweeper_ = std::thread([this] { Sweep(); });
  }
  ~Connections() override {
    shutdown();
    server_.connections_ = nullptr;
  }
  Connections(const Connections&) = delete;
  Connections& operator=(const Connections&) = delete;

  void enqueue(std::function<void()> job) override { job(); }

  // Called once the accept loop has ended.
  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      stopping_ = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof(one));
    swept_.notify_all();
    for (auto& worker : workers_) worker.join();
    sweeper_.join();
    streamed_.Shutdown();
    std::lock_guard lock(mutex_);
    for (auto& [id, connection] : open_) {
      ::shutdown(connection->sock, SHUT_RDWR);
      close(connection->sock);
    }
    open_.clear();
    close(wake_);
    close(epoll_);
  }

  void Add(socket_t sock) {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      close(sock);
      return;
    }
    auto added =
        std::make_shared<Connection>(next_id_++, sock, server_.limits_.write,
                                     std::max<std::size_t>(server_.keep_alive_max_count_, 1));
    added->owned = false;
    added->deadline = Clock::now() + server_.limits_.idle;
    open_.emplace(added->id, added);
    epoll_event event{};
    event.events = EPOLLIN | EPOLLONESHOT;
    event.data.u64 = added->id;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, sock, &event);
  }

 private:
  using Shared = std::shared_ptr<Connection>;

  void Work() {
    for (;;) {
      epoll_event event{};
      const int n = epoll_wait(epoll_, &event, 1, -1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || event.data.u64 == kWakeId) return;
      Shared connection;
      {
        std::lock_guard lock(mutex_);
        const auto found = open_.find(event.data.u64);
        if (found == open_.end() || found->second->owned) continue;
        connection = found->second;
        connection->owned = true;
      }
      Handle(connection);
    }
  }

  void Handle(const Shared& connection) {
    switch (connection->phase) {
      case Connection::Phase::Reading: {
        const Arrival arrival = connection->stream.Fill();
        if (arrival == Arrival::Failed) return Close(*connection);
        if (arrival == Arrival::Ended) connection->ended = true;
        return Proceed(connection);
      }
      case Connection::Phase::Writing:
        return Advance(connection, connection->after_write);
      case Connection::Phase::Lingering:
        if (connection->stream.Drain() != Arrival::Open) return Close(*connection);
        return Release(*connection, EPOLLIN);
    }
  }

  // Notes the deadlines the held input has reached.
  Readiness Check(Connection& connection) {
    const std::string_view held = connection.stream.Held();
    const Scan scan = ScanRequest(held, connection.ended);
    const auto now = Clock::now();
    if (!held.empty() && !connection.head_deadline)
      connection.head_deadline = now + server_.limits_.head;
    if (scan.head_done && !connection.body_deadline)
      connection.body_deadline = now + server_.limits_.body;
    return scan.readiness;
  }

  // A connection whose reply is out: serves what has arrived or waits.
  void Proceed(const Shared& connection) {
    if (connection->stream.Held().empty()) {
      if (connection->ended) return Close(*connection);
      return Release(*connection, EPOLLIN);
    }
    switch (Check(*connection)) {
      case Readiness::Complete:
        return Advance(connection, Serve(*connection));
      case Readiness::Streamed:
        return Advance(connection, Next::Streamed);
      case Readiness::Waiting:
        connection->deadline =
            connection->body_deadline ? *connection->body_deadline : *connection->head_deadline;
        return Release(*connection, EPOLLIN);
    }
  }

  // Serves the requests that have all arrived, on this thread.
  Next Serve(Connection& connection) {
    bool close_after_reply = false;
    t_close_after_reply = &close_after_reply;
    ConnectionStream& stream = connection.stream;
    Next next = Next::Wait;
    for (;;) {
      const bool last = connection.requests_left <= 1;
      stream.Limit(connection.head_deadline.value_or(Clock::now() + server_.limits_.head),
                   kMaxHeadBytes);
      bool client_closes = false;
      const bool served =
          server_.process_request(stream, last, client_closes, [&](httplib::Request&) {
            stream.Limit(connection.body_deadline.value_or(Clock::now() + server_.limits_.body),
                         kNoByteLimit);
          });
      --connection.requests_left;
      stream.EndRequest();
      connection.head_deadline.reset();
      connection.body_deadline.reset();
      if (!served || client_closes || close_after_reply || last ||
          server_.svr_sock_ == INVALID_SOCKET) {
        next = close_after_reply ? Next::Linger : Next::Close;
        break;
      }
      bool progressed = false;
      if (!stream.SendNow(progressed)) {
        next = Next::Close;
        break;
      }
      if (stream.Pending() || stream.Held().empty()) break;
      const Readiness readiness = Check(connection);
      if (readiness == Readiness::Complete) continue;
      if (readiness == Readiness::Streamed) next = Next::Streamed;
      break;
    }
    t_close_after_reply = nullptr;
    return next;
  }

  void Advance(const Shared& connection, Next next) {
    ConnectionStream& stream = connection->stream;
    if (stream.Pending()) {
      bool progressed = false;
      if (!stream.SendNow(progressed)) return Close(*connection);
      if (stream.Pending()) {
        if (progressed || connection->phase != Connection::Phase::Writing)
          connection->deadline = Clock::now() + server_.limits_.write;
        connection->phase = Connection::Phase::Writing;
        connection->after_write = next;
        return Release(*connection, EPOLLOUT);
      }
    }
    connection->phase = Connection::Phase::Reading;
    switch (next) {
      case Next::Close:
        return Close(*connection);
      case Next::Linger:
        // Closing with unread data sends a reset, which can destroy the
        // reply before the client reads it: the rest is read and dropped
        // for a while first.
        ::shutdown(connection->sock, SHUT_WR);
        connection->phase = Connection::Phase::Lingering;
        connection->deadline = Clock::now() + kLinger;
        return Release(*connection, EPOLLIN);
      case Next::Streamed:
        return streamed_.Enqueue([this, connection] { Advance(connection, Serve(*connection)); });
      case Next::Wait:
        if (stream.Held().empty()) connection->deadline = Clock::now() + server_.limits_.idle;
        return Proceed(connection);
    }
  }

  // Back to the event loop. Under the lock, so that no other thread can
  // close the socket (and its number be reused) in between.
  void Release(Connection& connection, std::uint32_t events) {
    std::lock_guard lock(mutex_);
    connection.owned = false;
    epoll_event event{};
    event.events = events | EPOLLONESHOT;
    event.data.u64 = connection.id;
    epoll_ctl(epoll_, EPOLL_CTL_MOD, connection.sock, &event);
  }

  void Close(Connection& connection) {
    {
      std::lock_guard lock(mutex_);
      if (open_.erase(connection.id) == 0) return;
      epoll_ctl(epoll_, EPOLL_CTL_DEL, connection.sock, nullptr);
    }
    ::shutdown(connection.sock, SHUT_RDWR);
    close(connection.sock);
  }

  // Ends the waits whose deadlines have passed. A request cut off in its
  // head or body is served with what came, so httplib answers it as it
  // would any read that timed out.
  void Sweep() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      swept_.wait_for(lock, kSweepEvery);
      if (stopping_) break;
      const auto now = Clock::now();
      std::vector<Shared> due;
      for (const auto& [id, connection] : open_) {
        if (connection->owned || connection->deadline > now) continue;
        connection->owned = true;
        due.push_back(connection);
      }
      lock.unlock();
      for (const auto& connection : due) {
        if (connection->phase == Connection::Phase::Reading && !connection->stream.Held().empty()) {
          streamed_.Enqueue([this, connection] { Advance(connection, Serve(*connection)); });
        } else {
          Close(*connection);
        }
      }
      lock.lock();
    }
  }

  HttpServer& server_;
  int epoll_ = -1;
  int wake_ = -1;
  std::mutex mutex_;
  std::condition_variable swept_;
  std::unordered_map<std::uint64_t, Shared> open_;
  std::uint64_t next_id_ = 1;
  bool stopping_ = false;
  GrowingPool streamed_;
  std::vector<std::thread> workers_;
  std::thread sweeper_;
};

namespace {

struct Length {
  bool present = false;
  bool valid = true;
  std::uint64_t value = 0;
};

// Content-Length is 1*DIGIT; a repeated one must repeat the same value.
Length ReadLength(const httplib::Request& request) {
  Length out;
  const auto [first, last] = request.headers.equal_range("Content-Length");
  for (auto it = first; it != last; ++it) {
    const std::string& text = it->second;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || !std::all_of(text.begin(), text.end(), digit)) return {true, false, 0};
    std::uint64_t value = 0;
    for (const char c : text) {
      const auto digit = static_cast<std::uint64_t>(c - '0');
      value = value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10
                  ? std::numeric_limits<std::uint64_t>::max()
                  : value * 10 + digit;
    }
    if (out.present && value != out.value) return {true, false, 0};
    out = {true, true, value};
  }
  return out;
}

bool HasBody(const httplib::Request& request, const Length& length) {
  return length.value > 0 || request.has_header("Transfer-Encoding");
}

}  // namespace

HttpServer::HttpServer(HttpLimits limits) : limits_(limits) {
  new_task_queue = [this] {
    connections_ = new Connections(*this);
    return connections_;
  };
  // Only the figure a reply's Keep-Alive header announces; the wait itself
  // is ours, in milliseconds.
  set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits_.idle).count());
  set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    return CheckRequest(request, response);
  });
  // Runs on every reply just before its head is written. httplib answers
  // these itself when it could not read the request.
  set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
    const bool unreadable =
        response.status == 400 || response.status == 413 || response.status == 414;
    if (!unreadable && !(t_close_after_reply && *t_close_after_reply)) return;
    // One "Connection: close" and no keep-alive offer beside it.
    CloseAfterReply(response);
    response.headers.erase("Keep-Alive");
  });
}

void HttpServer::PostOnly(const std::string& pattern) { post_only_.emplace_back(pattern); }

bool HttpServer::RaiseBacklog() {
  const socket_t sock = svr_sock_;
  // Listening again on a listening socket only changes its backlog.
  return sock != INVALID_SOCKET && ::listen(sock, limits_.backlog) == 0;
}

httplib::Server::HandlerResponse HttpServer::CheckRequest(const httplib::Request& request,
                                                          httplib::Response& response) const {
  const Length length = ReadLength(request);
  if (!length.valid) {
    response.status = 400;
    response.set_content(R"({"error":"malformed Content-Length"})", kJson);
    CloseAfterReply(response);
    return HandlerResponse::Handled;
  }
  const bool post_only =
      std::any_of(post_only_.begin(), post_only_.end(),
                  [&](const std::regex& route) { return std::regex_match(request.path, route); });
  const bool allowed =
      post_only ? request.method == "POST" : request.method == "GET" || request.method == "HEAD";
  if (!allowed) {
    response.status = 405;
    response.set_header("Allow", post_only ? "POST" : "GET, HEAD");
    response.set_content(R"({"error":"method not allowed"})", kJson);
    if (HasBody(request, length)) CloseAfterReply(response);
    return HandlerResponse::Handled;
  }
  // GET and HEAD routes leave a body unread.
  if (!post_only && HasBody(request, length)) CloseAfterReply(response);
  return HandlerResponse::Unhandled;
}

bool HttpServer::process_and_close_socket(socket_t sock) {
  connections_->Add(sock);
  return true;
}

std::optional<std::uint64_t> DeclaredLength(const httplib::Request& request) {
  const Length length = ReadLength(request);
  if (!length.present || !length.valid) return std::nullopt;
  return length.value;
}

void CloseAfterReply(httplib::Response& response) {
  response.headers.erase("Connection");
  response.set_header("Connection", "close");
  if (t_close_after_reply) *t_close_after_reply = true;
}

}  // namespace backend
