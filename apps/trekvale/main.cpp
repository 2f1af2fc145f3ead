// trekvale: the game in real time, against the embedded loopback backend or
// one given with --backend. Type "quit" (or close the input) to end.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "backend/Server.h"
#include "engine/Debug.h"
#include "engine/WebRequest.h"
#include "engine/World.h"

namespace {

std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }

// Reads whole lines from standard input without blocking the frame loop.
class LineReader {
 public:
  // Waits up to timeoutMs for input; returns false once input has ended.
  bool Poll(int timeoutMs, std::string* line) {
    line->clear();
    if (closed_) return false;
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    if (poll(&pfd, 1, timeoutMs) <= 0) return true;
    char buf[256];
    ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
      closed_ = true;
      return false;
    }
    pending_.append(buf, static_cast<size_t>(n));
    size_t nl = pending_.find('\n');
    if (nl != std::string::npos) {
      *line = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
    }
    return true;
  }

 private:
  std::string pending_;
  bool closed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Trekvale: travel from city to city, take jobs, answer quizzes"};
  std::string backendUrl;
  std::string dataDir = "trekvale-data";
  app.add_option("--backend", backendUrl,
                 "Base address of a running backend (default: start the embedded one)");
  app.add_option("--data-dir", dataDir,
                 "Folder for preferences, caches and the embedded backend's state");
  CLI11_PARSE(app, argc, argv);

  signal(SIGINT, OnSignal);
  signal(SIGTERM, OnSignal);
  signal(SIGPIPE, SIG_IGN);

  try {
    std::filesystem::path data = std::filesystem::absolute(dataDir);
    std::filesystem::create_directories(data);
    std::unique_ptr<backend::Server> embedded;
    if (backendUrl.empty()) {
      backend::ServerOptions options;
      options.data_file = (data / "backend.db").string();
      embedded = std::make_unique<backend::Server>(options);
      embedded->Start();
      backendUrl = embedded->BaseUrl();
    }
    std::cout << "Backend: " << backendUrl << std::endl;

    engine::WorldOptions options;
    options.persistentDataPath = data / "persistent";
    options.temporaryCachePath = data / "cache";
    options.virtualClock = false;
    engine::World world(options);

    LineReader input;
    std::string line;
    auto last = std::chrono::steady_clock::now();
    while (!g_stop && !world.quitRequested()) {
      int frameMs = 1000 / std::max(1, world.time().targetFrameRate);
      if (!input.Poll(frameMs, &line)) break;
      if (line == "quit") break;
      auto now = std::chrono::steady_clock::now();
      world.Step(std::chrono::duration<double>(now - last).count());
      last = now;
    }
    world.Quit();
    std::cout << "Goodbye." << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "trekvale: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
