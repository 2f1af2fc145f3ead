// trekvale: the game against the embedded loopback backend or one given with
// --backend. The screen is printed as text when it changes; type a number to
// tap, "look", "tap X Y", "drag ...", "hold X Y S", "pinch F", "back",
// "wait N", or "quit" (or close the input). The game's clock moves only while
// a command plays out (with --realtime in wall time). Log lines go to
// trekvale.log in the data folder (TREKVALE_LOG shows them on the console).
// With --autoplay it plays the road to the first city, a quiz job and the
// dart job there on its own, then refills the energy and buys boosters,
// answers a street question, plays the city diploma's level 1 and turns the
// city to night from the weather popup, and reads the résumé, on the game's
// clock as fast as frames compute (with --realtime in wall time).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Autoplay.h"
#include "Commands.h"
#include "GameClock.h"
#include "GameDescribers.h"
#include "GlobeMonitorDescribers.h"
#include "RemoteValues.h"
#include "TextView.h"
#include "backend/FriendScripts.h"
#include "backend/Server.h"
#include "engine/Debug.h"
#include "engine/LogFile.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "game/common/GameSettings.h"
#include "game/startup/BuiltInTexts.h"
#include "game/startup/GameContent.h"
#include "game/startup/StartupScript.h"
#include "platform/SocialNetworkStandIn.h"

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
    if (TakeLine(line)) return true;
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    if (poll(&pfd, 1, timeoutMs) <= 0) return true;
    char buf[256];
    ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
      closed_ = true;
      // The last line may lack its line break.
      line->swap(pending_);
      pending_.clear();
      return !line->empty();
    }
    pending_.append(buf, static_cast<size_t>(n));
    TakeLine(line);
    return true;
  }

 private:
  bool TakeLine(std::string* line) {
    size_t nl = pending_.find('\n');
    if (nl == std::string::npos) return false;
    *line = pending_.substr(0, nl);
    pending_.erase(0, nl + 1);
    return true;
  }
  std::string pending_;
  bool closed_ = false;
};

// In the data folder, readable by its owner alone.
constexpr const char* kIdentityTokenKeyFile = "identity-token-key";
// Where the game clock's last time is kept: a run's clock starts no earlier,
// so the times the embedded backend kept never lie ahead of it.
constexpr const char* kGameClockFile = "game-clock";

// The game clock's last time in the data folder; 0 when none is kept.
int64_t KeptGameTime(const std::filesystem::path& data) {
  int64_t kept = 0;
  std::ifstream in(data / kGameClockFile);
  if (!(in >> kept)) return 0;
  return kept;
}

// Keeps the game clock's time in the data folder when the run ends.
class GameTimeKeeper {
 public:
  GameTimeKeeper(engine::World& world, std::filesystem::path file)
      : world_(world), file_(std::move(file)) {}
  GameTimeKeeper(const GameTimeKeeper&) = delete;
  GameTimeKeeper& operator=(const GameTimeKeeper&) = delete;
  ~GameTimeKeeper() {
    std::ofstream out(file_, std::ios::trunc);
    out << world_.clock().UnixNow() << '\n';
  }

 private:
  engine::World& world_;
  std::filesystem::path file_;
};
constexpr const char* kLogFile = "trekvale.log";

struct Options {
  std::string backendUrl;
  std::string signingKey;
  double requestTimeout = 0;
  std::string kelmUrl;
  std::string storeUrl;
  std::string dataDir = "trekvale-data";
  bool autoplay = false;
  bool realtime = false;
  bool globeMonitor = false;
  // 0: the embedded backend counts game days from the registration.
  int64_t gameDay = 0;
  // "key=value" each, for the remote settings.
  std::vector<std::string> remote;
};

// Settings file first, then the command line over it; any bad value stops
// the program with a clear message.
std::optional<std::string> ApplySettings(const Options& o, const std::filesystem::path& data,
                                         game::GameSettings& s) {
  if (auto e = s.LoadFile(data / game::GameSettings::kFileName)) return e;
  if (!o.backendUrl.empty()) {
    if (auto e = game::GameSettings::CheckApiUrl(o.backendUrl)) return "--backend: " + *e;
    s.apiUrl = o.backendUrl;
  }
  if (!o.signingKey.empty()) {
    if (auto e = game::GameSettings::CheckSigningKey(o.signingKey)) return "--signing-key: " + *e;
    s.signingKey = o.signingKey;
  }
  if (o.requestTimeout != 0) {
    if (auto e = game::GameSettings::CheckTimeout(o.requestTimeout))
      return "--request-timeout: " + *e;
    s.requestTimeoutSeconds = o.requestTimeout;
  }
  if (!o.kelmUrl.empty()) {
    if (auto e = game::GameSettings::CheckWebAddress(o.kelmUrl, "--kelm-url", true)) return e;
    s.kelmUrl = o.kelmUrl;
  }
  if (!o.storeUrl.empty()) {
    if (auto e = game::GameSettings::CheckWebAddress(o.storeUrl, "--store-url", false)) return e;
    s.storeUrl = o.storeUrl;
  }
  return std::nullopt;
}

// The social network's stand-in lists the embedded backend's seeded
// players as its user's friends, so the friends' toplists have rows.
void ListSeededFriends() {
  try {
    const backend::SeededFriends seeded =
        backend::FriendScripts::ReadSeededFriends(TREKVALE_SEED_DIR);
    auto& network = platform::SocialNetworkStandIn::Current();
    if (seeded.of != network.user.id) return;
    for (const backend::SeededFriend& f : seeded.friends)
      network.friends.push_back({f.id, f.firstName + " " + f.lastName, "", false});
  } catch (const std::exception& e) {
    std::cerr << "trekvale: warning: no seeded friends: " << e.what() << '\n';
  }
}

}  // namespace

static int Run(int argc, char** argv) {
  // Started with standard input closed, the next file or socket opened
  // would become descriptor 0 and be read as typed commands; an empty input
  // in its place reads as closed.
  if (fcntl(STDIN_FILENO, F_GETFD) == -1) open("/dev/null", O_RDONLY);
  CLI::App app{"Trekvale: travel from city to city, take jobs, answer quizzes"};
  Options o;
  app.add_option("--backend", o.backendUrl,
                 "Address of a running game backend's scripts, ending in / "
                 "(default: start the embedded one)");
  app.add_option("--signing-key", o.signingKey,
                 "Key that signs backend requests (80 lower-case hexadecimal digits)");
  app.add_option("--request-timeout", o.requestTimeout,
                 "Seconds before an unfinished backend request fails (default 30)");
  // Keys and tokens stay in settings.json: a command line is visible to
  // every user of the machine.
  app.add_option(
      "--kelm-url", o.kelmUrl,
      "Address of the analytics service, ending in / (default: kelm/ beside the backend)");
  app.add_option("--store-url", o.storeUrl, "The app's store page, opened by the upgrade prompt");
  app.add_option("--data-dir", o.dataDir,
                 "Folder for preferences, caches, settings.json and the embedded backend's state");
  app.add_option("--game-day", o.gameDay,
                 "Make the embedded backend report this game day (1 or more) for every "
                 "registered player")
      ->check(CLI::Range(int64_t{1}, int64_t{100000}));
  app.add_option("--remote", o.remote,
                 "A remote setting as key=value, over its default (job_search_type=wheel opens "
                 "the job wheel in place of the newspaper); repeat for more")
      ->allow_extra_args(false);
  app.add_flag("--autoplay", o.autoplay,
               "Play on its own to the first city (accept consent, quick start on a new "
               "device), then by day a quiz job of the newspaper (right answers) and the dart "
               "job (throws at the centre), then refills the energy and buys a pack of 50/50 "
               "boosters, answers a street question from its place, and opens the city diploma "
               "and plays its level 1 when he can pay it (right answers), then by day turns the "
               "city to night with the weather popup's night button and prints the night "
               "places, and opens the résumé from the city menu and prints its rows; exit status 0 "
               "only when it got there, by day both jobs' results were "
               "saved and both came back to the city, the refill and the pack came through, the "
               "street question was paid, the diploma's level 1 played or its price told and "
               "the night came (or the city was at night already) and the résumé's rows were "
               "told, and no error popup showed (each is answered with its OK and told as "
               "\"Error: <script>: popup closed\"; where the road could not go on, one line "
               "says where)");
  app.add_flag("--realtime", o.realtime,
               "Run in wall time, a frame at a time: the game moves on while the player reads, "
               "and autoplay can be watched; without it the text view's clock moves only while "
               "a command plays out, and autoplay runs on the game's clock as fast as frames "
               "compute");
  app.add_flag("--globe-monitor", o.globeMonitor,
               "Show the globe as the live display of player counts once the player is in his "
               "city: full screen, the cities in turn, a sound for each new purchase; it takes no "
               "input")
      ->excludes("--autoplay");
  CLI11_PARSE(app, argc, argv);

  std::vector<trekvale::RemoteValue> remote;
  for (const std::string& text : o.remote) {
    std::string why;
    std::optional<trekvale::RemoteValue> value = trekvale::ParseRemoteValue(text, &why);
    if (!value) {
      std::cerr << "trekvale: --remote: " << why << '\n';
      return 2;
    }
    remote.push_back(std::move(*value));
  }

  signal(SIGINT, OnSignal);
  signal(SIGTERM, OnSignal);
  signal(SIGPIPE, SIG_IGN);

  try {
    std::filesystem::path data = std::filesystem::absolute(o.dataDir);
    // The folder holds the preferences (session secrets), settings.json
    // (keys) and the embedded backend's state: its owner's alone.
    for (auto why : {engine::MakePrivateFolder(data),
                     engine::RestrictToOwner(data / game::GameSettings::kFileName)})
      if (why) std::cerr << "trekvale: warning: " << *why << '\n';
    // The log goes to its file, off the player's screen, unless asked for.
    if (auto why = engine::SetLogFile(data / kLogFile))
      std::cerr << "trekvale: warning: " << *why << '\n';
    else if (auto why = engine::RestrictToOwner(data / kLogFile))
      std::cerr << "trekvale: warning: " << *why << '\n';
    if (!std::getenv("TREKVALE_LOG")) engine::Debug::SetConsoleLevel(engine::LogLevel::Off);

    engine::WorldOptions options;
    options.persistentDataPath = data / "persistent";
    options.temporaryCachePath = data / "cache";
    // The game runs on its own clock, as tests do; its date and time of day
    // start from the real ones and run on with it.
    const bool gameClock = !o.realtime;
    options.virtualClock = gameClock;
    engine::World world(options);
    // The social network's stand-in and the embedded backend share a key
    // made once for this data folder; another backend needs it given.
    const std::string identityTokenKey =
        platform::SocialNetworkStandIn::KeptTokenKey(data / kIdentityTokenKeyFile);
    platform::SocialNetworkStandIn::Current().SetTokenKey(identityTokenKey);
    std::unique_ptr<GameTimeKeeper> keeper;
    if (gameClock) {
      const engine::WallClock real(false);
      world.clock().Set(std::max(real.UnixNow(), KeptGameTime(data)), real.UtcOffsetSeconds());
      keeper = std::make_unique<GameTimeKeeper>(world, data / kGameClockFile);
    }
    // Before the first frame: the start-up fetch of the remote settings
    // takes them.
    trekvale::SetRemoteValues(trekvale::ProgramRemoteValues());
    if (o.autoplay) trekvale::SetRemoteValues(trekvale::AutoplayRemoteValues());
    trekvale::SetRemoteValues(remote);
    game::GameSettings& settings = game::GameSettings::Current();
    if (auto error = ApplySettings(o, data, settings)) {
      std::cerr << "trekvale: " << *error << '\n';
      return 2;
    }

    std::unique_ptr<backend::Server> embedded;
    if (settings.apiUrl.empty()) {
      backend::ServerOptions serverOptions;
      serverOptions.data_file = (data / "backend.db").string();
      // Password reminders are written here for the player to read.
      serverOptions.accounts.outbox_dir = data;
      serverOptions.signing_key = settings.signingKey;
      serverOptions.accounts.fixed_game_day = o.gameDay;
      serverOptions.accounts.identity_token_key = identityTokenKey;
      embedded = std::make_unique<backend::Server>(serverOptions);
      embedded->Start();
      settings.apiUrl = embedded->ApiUrl();
      ListSeededFriends();
    }
    if (o.gameDay > 0 && !embedded)
      std::cerr << "trekvale: warning: --game-day applies to the embedded backend only\n";
    std::cout << "Backend: " << settings.apiUrl << std::endl;
    game::RegisterGameContent();
    game::AddBuiltInTexts();
    engine::SceneManager::LoadScene(game::StartupScript::kSceneName);
    if (o.globeMonitor) trekvale::OpenGlobeMonitorInCity();

    auto running = [&] { return !g_stop && !world.quitRequested(); };
    auto frameTime = [&] {
      return std::chrono::milliseconds(1000 / std::max(1, world.time().targetFrameRate));
    };
    auto last = std::chrono::steady_clock::now();
    auto step = [&] {
      auto now = std::chrono::steady_clock::now();
      world.Step(std::chrono::duration<double>(now - last).count());
      last = now;
    };

    trekvale::GameClock clock(world);
    // On the game's clock the embedded backend keeps the game's time, so a
    // game day or a job's length is the same on both sides.
    if (embedded && gameClock) embedded->accounts().SetClock(clock.UnixTime());

    if (o.autoplay) {
      trekvale::Autoplay autoplay(std::cout);
      while (running() && !autoplay.Update()) {
        if (o.realtime) {
          std::this_thread::sleep_for(frameTime());
          step();
        } else {
          clock.Frame();
        }
      }
      // A Ctrl-C still ends with the summary line, and never as arrived.
      autoplay.Stop(g_stop ? "stopped by a signal" : "the game quit");
      world.Quit();
      return autoplay.roadOver() && autoplay.errorsSeen() == 0 ? 0 : 1;
    }

    trekvale::TextView view(std::cout);
    trekvale::AddGameDescribers(view);
    // While a command takes effect the loop keeps running but reads no
    // input; typed lines wait in the reader.
    auto runFor = [&](int frames, double seconds) {
      auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
      for (int n = 0; running() && (n < frames || std::chrono::steady_clock::now() < end); ++n) {
        std::this_thread::sleep_for(frameTime());
        step();
        view.Refresh();
      }
    };
    trekvale::Commands commands(
        view, gameClock ? clock.DriverFor(view)
                        : trekvale::Commands::Driver{[&](int frames) { runFor(frames, 0); },
                                                     [&](double seconds) { runFor(0, seconds); }});

    LineReader input;
    std::string line;
    // The start scene loads at the end of the first frame; the first screen
    // shown is that one, not the empty scene before it. On the game's clock
    // the start-up plays out first, loading and calls, until it settles.
    if (gameClock) {
      clock.Start(view);
    } else {
      step();
    }
    view.Refresh();
    while (running()) {
      if (!input.Poll(static_cast<int>(frameTime().count()), &line)) break;
      if (!commands.Run(line)) break;
      // The game's clock waits for the next command.
      if (gameClock) continue;
      step();
      view.Refresh();
    }
    world.Quit();
    std::cout << "Goodbye." << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "trekvale: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

// Whatever escapes the game ends it with a message, not an abort.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "trekvale: " << e.what() << std::endl;
  } catch (...) {
    std::cerr << "trekvale: stopped by an unknown error" << std::endl;
  }
  return 1;
}
