// The standalone backend killed under writers and started again on the same
// file: each write the clients retry with its own request id counts once,
// whether it committed before the kill or not.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "RawPost.h"
#include "TempDir.h"
#include "backend/RewardScripts.h"
#include "backend/Signature.h"

extern char** environ;

namespace {

using backend::Fields;
using backend::RewardScripts;
using namespace std::chrono_literals;

constexpr int kWriters = 16;
constexpr int kWritesEach = 120;
constexpr int kKills = 6;
constexpr auto kLimit = 60s;

// One run of trekvale-backend on the data file, on a port it picks.
class Backend {
 public:
  explicit Backend(const std::filesystem::path& data) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string file = data.string();
    // A key of its own keeps the backend from printing more after its port.
    std::vector<std::string> args = {TREKVALE_BACKEND_BINARY, "--data", file,
                                     "--identity-token-key", "kill-test"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    out_ = out[0];
    if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
    port_ = ReadPort();
  }
  ~Backend() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(out_);
  }
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  int port() const { return port_; }

  // Ends it at once, wherever its writes are.
  void Kill() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  // "Listening on http://127.0.0.1:PORT/", read within the limit.
  int ReadPort() {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (text.find('\n') == std::string::npos) {
      pollfd ready{out_, POLLIN, 0};
      if (std::chrono::steady_clock::now() > deadline || poll(&ready, 1, 100) < 0)
        throw std::runtime_error("the backend did not start");
      if (!(ready.revents & (POLLIN | POLLHUP))) continue;
      char buffer[256];
      const ssize_t n = read(out_, buffer, sizeof(buffer));
      if (n <= 0) throw std::runtime_error("the backend ended: " + text);
      text.append(buffer, static_cast<std::size_t>(n));
    }
    const auto colon = text.rfind(':');
    return std::stoi(text.substr(colon + 1));
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int port_ = 0;
};

raw_post::Answer Post(int port, const std::string& script, const Fields& fields) {
  return raw_post::Post("http://127.0.0.1:" + std::to_string(port) + "/api/" + script +
                            "?auth=" + backend::Sign(fields, backend::kDefaultSigningKey),
                        raw_post::FormBody(fields));
}

bool Success(const raw_post::Answer& a) {
  return a.status == 200 && a.json.is_object() && a.json.value("success", false);
}

std::string Rid(int writer, int n) {
  char rid[17];
  std::snprintf(rid, sizeof(rid), "%08x%08x", writer, n);
  return rid;
}

TEST(KillRestartTest, EveryAcknowledgedWriteCountsOnceAcrossKills) {
  const testing_support::TempDir dir("trekvale-kill");
  const auto data = dir.path() / "state.db";
  auto backend = std::make_unique<Backend>(data);
  std::atomic<int> port{backend->port()};
  const auto deadline = std::chrono::steady_clock::now() + kLimit;

  struct Player {
    std::string uid, st;
  };
  std::vector<Player> players;
  for (int w = 0; w < kWriters; ++w) {
    const auto a = Post(port, "get_unique_identifier.php",
                        Fields{{"uid", "kill-device-" + std::to_string(w)}});
    ASSERT_TRUE(Success(a)) << a.body;
    players.push_back({a.json["data"].get<std::string>(), a.json["session"].get<std::string>()});
  }

  // Each writer adds one coin a request and retries a request that got no
  // reply with its same id until one comes; every reply shows the coins,
  // which a write that ran twice would put one too high.
  std::atomic<int> acknowledged{0};
  std::atomic<int> wrong{0};
  std::atomic<bool> late{false};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      const Player& player = players[static_cast<std::size_t>(w)];
      for (int n = 0; n < kWritesEach; ++n) {
        const Fields fields{{"c", "1"},
                            {"src", RewardScripts::kSourceOfferwall},
                            {"rid", Rid(w, n)},
                            {"uid", player.uid},
                            {"st", player.st}};
        for (;;) {
          if (std::chrono::steady_clock::now() > deadline) {
            late = true;
            return;
          }
          const auto a = Post(port, RewardScripts::kAddCoinsScript, fields);
          if (Success(a)) {
            if (a.json["data"]["coins"] != n + 1) ++wrong;
            ++acknowledged;
            break;
          }
          // Refused for any other reason than the kill would be a fault too.
          if (a.status != 0) {
            ADD_FAILURE() << a.status << " " << a.body;
            ++wrong;
            break;
          }
          std::this_thread::sleep_for(2ms);
        }
      }
    });
  }

  std::mt19937 random(12345);
  for (int kill = 0; kill < kKills; ++kill) {
    // Some writes land on each run before it is killed among the others.
    const int before = acknowledged;
    while (acknowledged < before + 40 + static_cast<int>(random() % 80) &&
           acknowledged < kWriters * kWritesEach && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(1ms);
    backend->Kill();
    backend = std::make_unique<Backend>(data);
    port = backend->port();
  }
  for (auto& writer : writers) writer.join();
  ASSERT_FALSE(late) << "the writers did not finish in time";

  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(acknowledged, kWriters * kWritesEach);
  for (const auto& player : players) {
    const auto a = Post(port, RewardScripts::kUserCurrencyScript,
                        Fields{{"uid", player.uid}, {"st", player.st}});
    ASSERT_TRUE(Success(a)) << a.body;
    EXPECT_EQ(a.json["data"]["coins"], kWritesEach) << player.uid;
  }
}

}  // namespace
