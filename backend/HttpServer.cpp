#include "backend/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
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

void Linger(socket_t sock) {
  shutdown(sock, SHUT_WR);
  const auto deadline = Clock::now() + kLinger;
  char scratch[4096];
  while (WaitFor(sock, POLLIN, deadline)) {
    const ssize_t n = recv(sock, scratch, sizeof(scratch), MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) break;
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

// One connection's socket as httplib reads and writes it. Reads run against
// the deadline and byte budget of the part of the request being read; the
// buffer lives as long as the connection, so bytes of a next request that
// arrived with this one are kept. A reply's head is held until its body is
// written, so both leave in one send: written apart, the client often wakes
// for the head alone and waits again for the body.
class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(socket_t sock, std::chrono::milliseconds write_limit)
      : sock_(sock), write_limit_(write_limit) {}

  void Limit(Clock::time_point deadline, std::size_t budget) {
    deadline_ = deadline;
    budget_ = budget;
  }

  // The next write, when small, waits for the one after it, for the end of
  // the request or for the next read, whichever comes first.
  void HoldNextWrite() { hold_next_ = true; }

  // The request is done: what is held goes out. False when the client took
  // none of it in time.
  bool EndRequest() {
    hold_next_ = false;
    return SendHeld();
  }

  // True once a request's first byte is here, or the client hung up (the
  // read then sees the end); false when nothing came within limit.
  bool WaitForRequest(std::chrono::milliseconds limit) const {
    return offset_ < filled_ || WaitFor(sock_, POLLIN, Clock::now() + limit);
  }

  bool is_readable() const override {
    if (budget_ == 0) return false;
    if (offset_ < filled_) return true;
    return SendHeld() && WaitFor(sock_, POLLIN, deadline_);
  }

  // Every write waits for room itself, within the write limit.
  bool is_writable() const override { return true; }

  ssize_t read(char* ptr, std::size_t size) override {
    if (budget_ == 0) return -1;
    // The client may wait for what is held (an interim reply) before it
    // sends the rest of its request.
    if (offset_ == filled_ && !SendHeld()) return -1;
    while (offset_ == filled_) {
      // Most reads find their bytes already there, so the wait comes only
      // when there are none; the deadline holds either way.
      if (Clock::now() >= deadline_) return -1;
      const ssize_t n = recv(sock_, buffer_, sizeof(buffer_), MSG_DONTWAIT);
      if (n == 0) return 0;
      if (n > 0) {
        offset_ = 0;
        filled_ = static_cast<std::size_t>(n);
      } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        if (!WaitFor(sock_, POLLIN, deadline_)) return -1;
      } else if (errno != EINTR) {
        return -1;
      }
    }
    const std::size_t count = std::min({size, filled_ - offset_, budget_});
    std::memcpy(ptr, buffer_ + offset_, count);
    offset_ += count;
    if (budget_ != kNoByteLimit) budget_ -= count;
    return static_cast<ssize_t>(count);
  }

  // Writes all of ptr (after what is held) or fails.
  ssize_t write(const char* ptr, std::size_t size) override {
    if (hold_next_ && held_.empty() && size <= kMostHeld) {
      hold_next_ = false;
      held_.assign(ptr, size);
      return static_cast<ssize_t>(size);
    }
    hold_next_ = false;
    const bool sent = Send(ptr, size);
    held_.clear();
    return sent ? static_cast<ssize_t>(size) : -1;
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
  static constexpr std::size_t kMostHeld = 16 * 1024;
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

  bool SendHeld() const {
    if (held_.empty()) return true;
    const bool sent = Send(nullptr, 0);
    held_.clear();
    return sent;
  }

  // Sends what is held and then data; each send must make progress within
  // the write limit.
  bool Send(const char* data, std::size_t size) const {
    iovec parts[2] = {{held_.data(), held_.size()}, {const_cast<char*>(data), size}};
    int first = 0;
    auto deadline = Clock::now() + write_limit_;
    for (;;) {
      while (first < 2 && parts[first].iov_len == 0) ++first;
      if (first == 2) return true;
      msghdr message{};
      message.msg_iov = parts + first;
      message.msg_iovlen = static_cast<std::size_t>(2 - first);
      const ssize_t n = sendmsg(sock_, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        auto left = static_cast<std::size_t>(n);
        for (; first < 2 && left >= parts[first].iov_len; ++first) left -= parts[first].iov_len;
        if (first < 2) {
          parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + left;
          parts[first].iov_len -= left;
        }
        deadline = Clock::now() + write_limit_;
      } else if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
        if (!WaitFor(sock_, POLLOUT, deadline)) return false;
      } else if (errno != EINTR) {
        return false;
      }
    }
  }

  socket_t sock_;
  std::chrono::milliseconds write_limit_;
  Clock::time_point deadline_ = Clock::now();
  std::size_t budget_ = 0;
  char buffer_[4096];
  std::size_t offset_ = 0;
  std::size_t filled_ = 0;
  bool hold_next_ = false;
  mutable std::string held_;
  mutable std::optional<Endpoint> remote_;
  mutable std::optional<Endpoint> local_;
};

// Workers start as connections need them, up to a cap, and stay for the
// next ones. httplib's fixed pool queues a connection whenever every worker
// holds one, however idle those are.
class GrowingPool final : public httplib::TaskQueue {
 public:
  explicit GrowingPool(std::size_t most) : most_(std::max<std::size_t>(most, 1)) {}
  ~GrowingPool() override { shutdown(); }

  void enqueue(std::function<void()> job) override {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      // Workers that are waiting or still starting will each take one.
      if (jobs_.size() > ready_ && workers_.size() < most_) {
        ++ready_;
        workers_.emplace_back([this] { Work(); });
      }
    }
    changed_.notify_one();
  }

  // Called once the accept loop has ended, so no job comes in meanwhile.
  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    for (auto& worker : workers_) {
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
  new_task_queue = [workers = limits_.workers] { return new GrowingPool(workers); };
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
  ConnectionStream stream(sock, limits_.write);
  bool close_after_reply = false;
  t_close_after_reply = &close_after_reply;
  bool served = true;
  for (std::size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
    if (!stream.WaitForRequest(limits_.idle)) break;
    // The head's deadline runs from its first byte; the body's from the
    // head's end, which httplib reports through the set-up callback.
    stream.Limit(Clock::now() + limits_.head, kMaxHeadBytes);
    bool client_closes = false;
    stream.HoldNextWrite();
    served = process_request(stream, left == 1, client_closes, [&](httplib::Request&) {
      stream.Limit(Clock::now() + limits_.body, kNoByteLimit);
    });
    // What the reply left held goes out now, even when it failed: a dropped
    // reply still shows its head.
    served = stream.EndRequest() && served;
    if (!served || client_closes || close_after_reply) break;
  }
  t_close_after_reply = nullptr;
  if (close_after_reply) {
    Linger(sock);
  } else {
    shutdown(sock, SHUT_RDWR);
  }
  close(sock);
  return served;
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
