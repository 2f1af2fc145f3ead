// The backend under clients that hold connections: idle after a reply,
// sending a request head a byte at a time, stopping in the middle of a body,
// or sending requests without ever reading a reply. They must not lock out a
// normal client, and the server ends each of them after its limit.
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RawPost.h"
#include "RawSocket.h"
#include "backend/Server.h"

namespace {

using namespace std::chrono_literals;
using raw_socket::Connection;

const backend::Fields kLocaleFields = {{"l", "en"}};

std::string LocalesRequest() {
  return "POST " + raw_socket::SignedTarget("get_locales.php", kLocaleFields) +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: 4\r\n\r\nl=en";
}

// A head long enough that sending it a byte at a time outlasts any test.
std::string LongHead() {
  return "POST " + raw_socket::SignedTarget("get_locales.php", kLocaleFields) +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + std::string(4000, 'p') + "\r\n\r\n";
}

// How a client holds its connection.
enum class Hold { IdleAfterReply, DripHead, StallBody, NeverReads };

struct HoldCase {
  const char* name;
  Hold hold;
};

void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }

const HoldCase kHoldCases[] = {
    {"IdleAfterAReply", Hold::IdleAfterReply},
    {"DripsItsHead", Hold::DripHead},
    {"StallsInItsBody", Hold::StallBody},
    {"NeverReadsItsReplies", Hold::NeverReads},
};

// A file whose replies fill the buffers between a client and the server in a
// few requests, so that a client who never reads holds the server quickly.
constexpr const char* kLargeFile = "large.bin";
constexpr std::size_t kLargeFileBytes = 1024 * 1024;

// A client that never reads may send this much before the server must have
// stopped taking its requests in: far past what the kernel's buffers on
// both sides hold, so only a server that reads ahead without bound gets
// there.
constexpr std::size_t kMostTakenIn = 64 * 1024 * 1024;
// A wait this long with no room and nothing leaving means the server has
// stopped reading.
constexpr auto kNoRoomFor = 50ms;

// Whether the peer has ended the connection (closed or reset it).
bool EndedByPeer(int fd) {
  tcp_info info{};
  socklen_t length = sizeof(info);
  return getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 &&
         info.tcpi_state != TCP_ESTABLISHED;
}

// A client that takes its connection into its holding state; a dripping one
// goes on with a byte each time Drip() is called.
class HoldingClient {
 public:
  HoldingClient(int port, Hold hold) : connection_(port), hold_(hold) {}

  // False when the connection did not get where it should.
  bool Begin() {
    if (!connection_.connected()) return false;
    switch (hold_) {
      case Hold::IdleAfterReply: {
        if (!connection_.Send(LocalesRequest())) return false;
        const auto reply = connection_.ReadReply();
        return reply && reply->status == 200;
      }
      case Hold::DripHead:
        return Drip();
      case Hold::StallBody:
        return connection_.Send("POST " +
                                raw_socket::SignedTarget("get_locales.php", kLocaleFields) +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 40\r\n\r\nl=en");
      case Hold::NeverReads:
        return SendUntilRefused();
    }
    return false;
  }

  // Requests back to back, none of their replies read, until the server
  // takes no more; false when it went on taking them past kMostTakenIn.
  bool SendUntilRefused() {
    const std::string request =
        "GET /" + std::string(kLargeFile) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const int fd = connection_.fd();
    std::size_t taken = 0;
    std::size_t offset = 0;
    while (taken < kMostTakenIn) {
      const ssize_t n =
          send(fd, request.data() + offset, request.size() - offset, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        taken += static_cast<std::size_t>(n);
        offset = (offset + static_cast<std::size_t>(n)) % request.size();
        continue;
      }
      // A server that ended the connection has stopped taking them too;
      // on a busy machine its write limit can pass before the wait below
      // sees the queue stand still.
      if (n < 0 && (errno == EPIPE || errno == ECONNRESET)) return true;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
      // No room, and none of what is queued leaves while we wait: the
      // server has stopped reading, not just fallen behind.
      int queued_before = 0;
      int queued_after = 0;
      pollfd entry{fd, POLLOUT, 0};
      if (ioctl(fd, SIOCOUTQ, &queued_before) != 0) return false;
      if (poll(&entry, 1, static_cast<int>(kNoRoomFor.count())) == 0 &&
          ioctl(fd, SIOCOUTQ, &queued_after) == 0 && queued_after == queued_before)
        return true;
    }
    return false;
  }

  // Sends the next byte of the head; false once the server has ended the
  // connection or the head is all sent.
  bool Drip() {
    static const std::string head = LongHead();
    if (sent_ == head.size() || !connection_.Open()) return false;
    return connection_.Send(std::string_view(head).substr(sent_++, 1));
  }

  bool HeadAllSent() const { return sent_ == LongHead().size(); }
  Connection& connection() { return connection_; }

 private:
  Connection connection_;
  Hold hold_;
  std::size_t sent_ = 0;
};

class HoldingClientTest : public testing::TestWithParam<HoldCase> {
 protected:
  static backend::ServerOptions Options(std::chrono::milliseconds limit) {
    backend::ServerOptions options;
    options.http.idle = limit;
    options.http.head = limit;
    options.http.body = limit;
    options.http.write = limit;
    options.static_dir = StaticDir();
    return options;
  }

  // Made once for the run and removed at its end.
  static std::filesystem::path StaticDir() {
    struct Dir {
      Dir()
          : path(std::filesystem::temp_directory_path() /
                 ("trekvale-load-static-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
        std::ofstream(path / kLargeFile, std::ios::binary) << std::string(kLargeFileBytes, 'x');
      }
      ~Dir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
      }
      Dir(const Dir&) = delete;
      Dir& operator=(const Dir&) = delete;
      std::filesystem::path path;
    };
    static const Dir dir;
    return dir.path;
  }

  void StartWith(std::chrono::milliseconds limit) {
    server_ = std::make_unique<backend::Server>(Options(limit));
    server_->Start();
  }

  std::unique_ptr<backend::Server> server_;
};

// Well past the 16 that a small fixed pool of workers would take in.
constexpr int kHolders = 32;
constexpr auto kDripEvery = 20ms;

TEST_P(HoldingClientTest, DoNotLockOutANormalClient) {
  // Limits far longer than the test, so every holder keeps its connection.
  StartWith(10min);
  std::vector<std::unique_ptr<HoldingClient>> holders;
  for (int i = 0; i < kHolders; ++i) {
    holders.push_back(std::make_unique<HoldingClient>(server_->Port(), GetParam().hold));
    ASSERT_TRUE(holders.back()->Begin()) << "holder " << i;
  }
  std::atomic<bool> done{false};
  const bool drips = GetParam().hold == Hold::DripHead;
  std::thread dripper([&] {
    while (!done && drips) {
      for (auto& holder : holders) holder->Drip();
      std::this_thread::sleep_for(kDripEvery);
    }
  });

  const auto answer = raw_post::Post(server_->ApiUrl() + "get_locales.php?auth=" +
                                         backend::Sign(kLocaleFields, backend::kDefaultSigningKey),
                                     raw_post::FormBody(kLocaleFields));
  done = true;
  dripper.join();

  EXPECT_EQ(answer.status, 200) << answer.body;
  // Every holder still has its connection and no head was sent whole, so
  // the answer did not wait for one of them to finish or give up.
  int open = 0;
  int finished = 0;
  for (auto& holder : holders) {
    open += holder->connection().Open() ? 1 : 0;
    finished += holder->HeadAllSent() ? 1 : 0;
  }
  EXPECT_EQ(open, kHolders);
  EXPECT_EQ(finished, 0);
}

TEST_P(HoldingClientTest, AreCutOffAfterTheirLimit) {
  StartWith(300ms);
  HoldingClient holder(server_->Port(), GetParam().hold);
  ASSERT_TRUE(holder.Begin());
  switch (GetParam().hold) {
    case Hold::IdleAfterReply:
      EXPECT_TRUE(holder.connection().ClosedByServer());
      break;
    case Hold::DripHead: {
      // Each byte comes well within any per-read time-out; only a deadline
      // for the whole head ends this.
      while (holder.Drip()) std::this_thread::sleep_for(kDripEvery);
      EXPECT_FALSE(holder.HeadAllSent())
          << "the server read a head for " << LongHead().size() * kDripEvery.count() << " ms";
      EXPECT_TRUE(holder.connection().ClosedByServer());
      break;
    }
    case Hold::StallBody: {
      const auto reply = holder.connection().ReadReply();
      ASSERT_TRUE(reply.has_value());
      EXPECT_EQ(reply->status, 400) << "a body that stops short is a bad request, not too large";
      EXPECT_EQ(reply->Header("connection"), "close");
      EXPECT_TRUE(holder.connection().ClosedByServer());
      break;
    }
    case Hold::NeverReads: {
      // Reading now would let the replies through; the socket's state shows
      // the end without it.
      const auto deadline = std::chrono::steady_clock::now() + raw_socket::kPatience;
      while (!EndedByPeer(holder.connection().fd()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kDripEvery);
      EXPECT_TRUE(EndedByPeer(holder.connection().fd()));
      break;
    }
  }
  // The server goes on serving.
  Connection next(server_->Port());
  ASSERT_TRUE(next.Send(LocalesRequest()));
  const auto reply = next.ReadReply();
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->status, 200);
}

INSTANTIATE_TEST_SUITE_P(Holds, HoldingClientTest, testing::ValuesIn(kHoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The listening socket's backlog, which Linux reports in tcpi_sacked of a
// listening socket's TCP_INFO; 0 when no listening socket is found.
int ListenBacklog(int port) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        local.sin_family != AF_INET || ntohs(local.sin_port) != port) {
      continue;
    }
    int listening = 0;
    length = sizeof(listening);
    if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening) continue;
    tcp_info info{};
    length = sizeof(info);
    if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0)
      return static_cast<int>(info.tcpi_sacked);
  }
  return 0;
}

// Connects past the backlog are dropped by the kernel and each tries again
// only a second later, so the backlog must hold a burst of as many clients
// as the server serves at once.
TEST(BackendListenSocket, QueuesABurstOfConnects) {
  backend::Server server;
  server.Start();
  EXPECT_GE(ListenBacklog(server.Port()), 64);
}

}  // namespace
