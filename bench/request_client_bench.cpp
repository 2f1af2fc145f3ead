// 1,000 sequential backend requests through the game's request client
// (common fields, session secret, request id, signing, queue, routine, reply
// checks) beside raw libcurl posting the same signed fields on one handle,
// both as a real device of the backend.
#include <curl/curl.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "BenchRatio.h"
#include "backend/Server.h"
#include "backend/Signature.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "game/common/GameSettings.h"
#include "game/net/WwwManager.h"
#include "game/startup/GameContent.h"

namespace {

// Both benchmarks send this many requests per iteration and run three iterations, so each posts
// 3,000 and their times compare one to one.
constexpr int kRequests = 1000;

// A libcurl write callback. The data has no terminating zero, so the length is size * n, and a
// reply may arrive in several calls, hence the append. Returning any other count would make
// libcurl abort the transfer.
size_t Collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

// A device of the backend: its user id and session secret, as the client
// keeps them after start-up.
struct Device {
  std::string uid;
  std::string session;
};

const Device& BenchDevice();

backend::Server& Backend() {
  // Started on the first call and kept until the program exits, so both benchmarks talk to one
  // server and the device registered with it stays known to it.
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

const Device& BenchDevice() {
  // Registration runs once and its outcome is kept, failure included: an empty uid makes both
  // benchmarks skip with an error instead of timing refused requests.
  static const Device device = [] {
    // The signature covers these fields, so they must stay the same as the body posted below.
    const backend::Fields fields = {{"uid", "bench-device"}};
    const std::string url = Backend().ApiUrl() + "get_unique_identifier.php?auth=" +
                            backend::Sign(fields, backend::kDefaultSigningKey);
    std::string reply;
    CURL* h = curl_easy_init();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, "uid=bench-device");
    // The star turns proxies off for every host, so proxy settings in the environment can't
    // redirect the request.
    curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
    curl_easy_perform(h);
    curl_easy_cleanup(h);
    // Parsing without exceptions turns an empty or broken reply into a discarded value, which is
    // not an object, so a failed transfer also ends as an empty Device.
    const auto json = nlohmann::json::parse(reply, nullptr, false);
    Device d;
    // A missing key falls back to null, which is not a string, so both fields must be present as
    // strings before either is stored.
    if (json.is_object() && json.value("data", nlohmann::json()).is_string() &&
        json.value("session", nlohmann::json()).is_string()) {
      d.uid = json["data"];
      d.session = json["session"];
    }
    return d;
  }();
  return device;
}

// What a refusal looks like; a run that meets one measures the wrong thing.
bool Refused(const std::string& reply) {
  // A plain text search, cheap enough to sit inside the raw loop. It matches only this exact
  // spelling, with no space after the colon.
  return reply.find("\"success\":false") != std::string::npos;
}

void DoPostRoundTrips(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::WorldOptions options;
  options.persistentDataPath = std::filesystem::temp_directory_path() / "trekvale-bench-prefs";
  engine::World world(options);
  game::GameSettings::Current().apiUrl = Backend().ApiUrl();
  game::RegisterGameContent();
  const Device& device = BenchDevice();
  if (device.uid.empty()) {
    state.SkipWithError("the backend gave no device");
    return;
  }
  // The identity has to be in the preferences before the first DoPost, so that the client's
  // requests go out as the registered device.
  engine::PlayerPrefs::SetString("uid", device.uid);
  engine::PlayerPrefs::SetString(game::WwwManager::kSessionPref, device.session);
  const std::string url = Backend().ApiUrl() + "get_city_data.php";
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      // The callback writes to these locals by reference. The wait loop below keeps them alive
      // until it has run, and also keeps the requests strictly one after another.
      bool done = false;
      bool ok = false;
      game::WwwManager::DoPost(url, game::FormFields{{"c", "6"}},
                               [&](const std::optional<std::string>& r) {
                                 done = true;
                                 // An absent reply counts as a failure, and has_value must be
                                 // tested first because Refused reads the string.
                                 ok = r.has_value() && !Refused(*r);
                               });
      // Only the callback ends this loop, so DoPost has to call back for failed requests too.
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

void RawCurlSignedPosts(benchmark::State& state) {
  const Device& device = BenchDevice();
  if (device.uid.empty()) {
    state.SkipWithError("the backend gave no device");
    return;
  }
  // The client's fields: each request has its own id, so each is signed anew.
  backend::Fields fields = {{"c", "6"},   {"uid", device.uid},    {"l", "LOCALE_ID"},
                            {"w", "1"},   {"utc", "0"},           {"eph", "50"},
                            {"tbe", "0"}, {"st", device.session}, {"rid", ""}};
  const std::string base = Backend().ApiUrl() + "get_city_data.php?auth=";
  std::string reply;
  CURL* h = curl_easy_init();
  curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
  for (auto _ : state) {
    for (int i = 0; i < kRequests; ++i) {
      fields.back().second = game::WwwManager::NewRequestId();
      const std::string url = base + backend::Sign(fields, backend::kDefaultSigningKey);
      std::string body;
      // Joins the fields in the order they were signed, for example c=6&uid=... with no leading
      // ampersand. Values go in unescaped, so they must hold no characters that form encoding
      // reserves.
      for (auto& [k, v] : fields)
        body.append(body.empty() ? "" : "&").append(k).append("=").append(v);
      curl_easy_setopt(h, CURLOPT_URL, url.c_str());
      curl_easy_setopt(h, CURLOPT_COPYPOSTFIELDS, body.c_str());
      // Collect only appends, so without this the replies would pile up and an earlier one would
      // be searched again.
      reply.clear();
      long status = 0;
      // The transfer must succeed before the status is read. The comma expression fetches the
      // status and then yields the comparison, so anything but 200 fails.
      if (curl_easy_perform(h) != CURLE_OK ||
          (curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status), status != 200) ||
          Refused(reply)) {
        state.SkipWithError("raw post failed");
        break;
      }
    }
  }
  // A failed post breaks out rather than returning, so the handle is released on that path too.
  curl_easy_cleanup(h);
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(RawCurlSignedPosts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // The pair is given as text and has to follow the names of the two benchmark functions if either
  // is renamed.
  return bench_support::RunWithRatios(argc, argv, {{"DoPostRoundTrips", "RawCurlSignedPosts"}});
}
