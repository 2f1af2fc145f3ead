// Latency of the loopback backend under load: the 99th percentile of signed
// "get_locales.php" posts from 64 clients at once, each on its own kept-alive
// connection, against the same posts from one client; and both again while
// 16 more clients send request heads a byte at a time. The slowest post of a
// run is reported as max_ms, the median as p50_ms, and the posts answered a
// second as posts_per_s, and the CPU time the whole process (server and
// clients) spent per post as cpu_us_per_post.
//
// Each client posts again as soon as it has its reply, so 64 clients keep
// the server, and the machine they share with it, saturated: a post's time
// is mostly its wait behind the other 63, which is 64 / posts_per_s on
// average; with every post costing cpu_us_per_post and the cores free
// for it, that wait is at least 64 * cpu_us_per_post / cores. The same 64
// clients posting to a script that answers without the database show how
// much of that the HTTP path and the machine take alone;
// read the figures with the machine's load, as other work on it takes its
// cores from both sides.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchRatio.h"
#include "backend/Server.h"
#include "backend/Signature.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kPostsInAll = 6400;
constexpr int kDrippers = 16;
constexpr auto kDripEvery = 250ms;
const backend::Fields kFields = {{"l", "en"}};
constexpr const char* kScript = "get_locales.php";
// Answers as the script above would, without asking the database.
constexpr const char* kPlainScript = "bench_plain.php";

// CPU time of the process so far, in seconds: every thread, the server's
// and the clients'.
double ProcessCpu() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }

size_t Keep(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

std::string Url(const backend::Server& server, const char* script) {
  return server.ApiUrl() + script + "?auth=" + backend::Sign(kFields, backend::kDefaultSigningKey);
}

// The body of one post, or empty when it fails.
std::string Fetch(const std::string& url) {
  std::string body;
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "l=en");
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Keep);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  long status = 0;
  if (curl_easy_perform(curl) != CURLE_OK ||
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200) {
    body.clear();
  }
  curl_easy_cleanup(curl);
  return body;
}

backend::Server& Backend() {
  static std::unique_ptr<backend::Server> server = [] {
    auto s = std::make_unique<backend::Server>();
    s->Start();
    backend::Reply reply = backend::Reply::Text(Fetch(Url(*s, kScript)), backend::kJsonType);
    s->Handle(kPlainScript, [reply](const backend::ScriptCall&) { return reply; });
    return s;
  }();
  return *server;
}

std::string Url(const char* script) { return Url(Backend(), script); }

// One client: its own handle, so its connection is kept between posts.
class Client {
 public:
  explicit Client(const std::string& url) : curl_(curl_easy_init()) {
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, "l=en");
    curl_easy_setopt(curl_, CURLOPT_NOPROXY, "*");
    // As the game's client does: without it, libcurl sets and restores the
    // SIGPIPE handler around every post, nine system calls the server pays
    // for too on the cores they share.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Discard);
  }
  ~Client() { curl_easy_cleanup(curl_); }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  bool Post() {
    long status = 0;
    return curl_easy_perform(curl_) == CURLE_OK &&
           curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
  }

 private:
  CURL* curl_;
};

// Clients that hold connections by sending a request head a byte at a
// time; when the server cuts one off, it connects again and starts over.
class Drippers {
 public:
  explicit Drippers(int port) : thread_([this, port] { Run(port); }) {}
  ~Drippers() {
    stop_ = true;
    thread_.join();
  }

 private:
  struct Dripper {
    int fd = -1;
    std::size_t sent = 0;
  };

  static int Connect(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
      close(fd);
      return -1;
    }
    return fd;
  }

  void Run(int port) {
    const std::string head =
        "POST /api/get_locales.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " +
        std::string(4000, 'p') + "\r\n\r\n";
    std::vector<Dripper> drippers(kDrippers);
    while (!stop_) {
      for (auto& d : drippers) {
        if (d.fd < 0 || d.sent == head.size()) {
          if (d.fd >= 0) close(d.fd);
          d = {Connect(port), 0};
          if (d.fd < 0) continue;
        }
        if (send(d.fd, head.data() + d.sent, 1, MSG_NOSIGNAL) != 1) {
          close(d.fd);
          d.fd = -1;
          continue;
        }
        ++d.sent;
      }
      std::this_thread::sleep_for(kDripEvery);
    }
    for (auto& d : drippers) {
      if (d.fd >= 0) close(d.fd);
    }
  }

  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Each iteration's time is the 99th percentile of its posts' latencies.
void Run(benchmark::State& state, int clients, bool drip, const char* script = kScript) {
  const std::string url = Url(script);
  std::unique_ptr<Drippers> drippers;
  if (drip) {
    drippers = std::make_unique<Drippers>(Backend().Port());
    std::this_thread::sleep_for(2 * kDripEvery);  // every dripper holds its connection
  }
  const int posts = kPostsInAll / clients;
  double slowest = 0;
  double medians = 0;
  double busy = 0;
  double cpu = 0;
  std::int64_t answered = 0;
  for (auto _ : state) {
    std::vector<std::vector<double>> latencies(clients);
    std::atomic<bool> failed{false};
    std::latch connected(clients + 1);
    std::vector<std::thread> threads;
    threads.reserve(clients);
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&, c] {
        Client client(url);
        if (!client.Post()) failed = true;  // opens the connection
        connected.arrive_and_wait();
        latencies[c].reserve(posts);
        for (int i = 0; i < posts; ++i) {
          const auto start = Clock::now();
          if (!client.Post()) failed = true;
          latencies[c].push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
      });
    }
    connected.arrive_and_wait();
    const auto began = Clock::now();
    const double cpu_began = ProcessCpu();
    for (auto& t : threads) t.join();
    busy += std::chrono::duration<double>(Clock::now() - began).count();
    cpu += ProcessCpu() - cpu_began;
    if (failed) {
      state.SkipWithError("a post failed");
      break;
    }
    std::vector<double> all;
    for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    const double p99 = all[all.size() * 99 / 100];
    slowest = std::max(slowest, all.back());
    medians += all[all.size() / 2];
    answered += static_cast<std::int64_t>(all.size());
    state.SetIterationTime(p99);
  }
  state.counters["max_ms"] = slowest * 1e3;
  if (answered > 0) {
    state.counters["p50_ms"] = medians / static_cast<double>(state.iterations()) * 1e3;
    state.counters["posts_per_s"] = static_cast<double>(answered) / busy;
    state.counters["cpu_us_per_post"] = cpu / static_cast<double>(answered) * 1e6;
  }
}

void P99AtOneClient(benchmark::State& state) { Run(state, 1, false); }
void P99At64Clients(benchmark::State& state) { Run(state, 64, false); }
void P99At64ClientsWithoutDatabase(benchmark::State& state) { Run(state, 64, false, kPlainScript); }
void P99AtOneClientWhileDripping(benchmark::State& state) { Run(state, 1, true); }
void P99At64WhileDripping(benchmark::State& state) { Run(state, 64, true); }

BENCHMARK(P99AtOneClient)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);
BENCHMARK(P99At64Clients)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);
BENCHMARK(P99At64ClientsWithoutDatabase)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5);
BENCHMARK(P99AtOneClientWhileDripping)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5);
BENCHMARK(P99At64WhileDripping)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const int result =
      bench_support::RunWithRatios(argc, argv,
                                   {{"P99At64Clients", "P99AtOneClient"},
                                    {"P99At64ClientsWithoutDatabase", "P99AtOneClient"},
                                    {"P99AtOneClientWhileDripping", "P99AtOneClient"},
                                    {"P99At64WhileDripping", "P99AtOneClient"}});
  curl_global_cleanup();
  return result;
}
