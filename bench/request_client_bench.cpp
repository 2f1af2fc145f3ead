// 1,000 sequential backend requests through the game's request client
// (common fields, signing, queue, routine, reply checks) beside raw libcurl
// posting the same signed fields on one handle.
#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>

#include "BenchRatio.h"
#include "backend/Server.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "game/net/WwwManager.h"
#include "game/startup/GameContent.h"
#include "game/startup/GameSettings.h"

namespace {

constexpr int kRequests = 1000;

backend::Server& Backend() {
  static std::unique_ptr<backend::Server> server = [] {
    auto s = std::make_unique<backend::Server>();
    s->Handle("get_city_data.php", [](const backend::ScriptCall&) {
      return backend::Reply::Json(backend::Envelope({{"city", "Paris"}}));
    });
    s->Start();
    return s;
  }();
  return *server;
}

void DoPostRoundTrips(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::WorldOptions options;
  options.persistentDataPath = std::filesystem::temp_directory_path() / "trekvale-bench-prefs";
  engine::World world(options);
  game::GameSettings::Current().apiUrl = Backend().ApiUrl();
  game::RegisterGameContent();
  engine::PlayerPrefs::SetString("uid", "12345");
  const std::string url = Backend().ApiUrl() + "get_city_data.php";
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      bool done = false;
      bool ok = false;
      game::WwwManager::DoPost(url, game::FormFields{{"c", "6"}},
                               [&](const std::optional<std::string>& r) {
                                 done = true;
                                 ok = r.has_value();
                               });
      while (!done) {
        world.web().Wait(5);
        world.Step(1.0 / 60);
      }
      if (!ok) {
        state.SkipWithError("a request failed");
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(DoPostRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(3);

size_t Sink(char*, size_t size, size_t n, void*) { return size * n; }

void RawCurlSignedPosts(benchmark::State& state) {
  const backend::Fields fields = {{"c", "6"},   {"uid", "12345"}, {"l", "LOCALE_ID"},
                                  {"w", "1"},   {"utc", "0"},     {"eph", "50"},
                                  {"tbe", "0"}};
  const std::string url = Backend().ApiUrl() + "get_city_data.php?auth=" +
                          backend::Sign(fields, backend::kDefaultSigningKey);
  std::string body;
  for (auto& [k, v] : fields) body += (body.empty() ? "" : "&") + k + "=" + v;
  CURL* h = curl_easy_init();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Sink);
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      long status = 0;
      if (curl_easy_perform(h) != CURLE_OK ||
          (curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status), status != 200)) {
        state.SkipWithError("raw post failed");
        break;
      }
    }
  }
  curl_easy_cleanup(h);
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(RawCurlSignedPosts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv, {{"DoPostRoundTrips", "RawCurlSignedPosts"}});
}
