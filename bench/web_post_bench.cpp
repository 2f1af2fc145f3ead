// 1,000 sequential form POSTs to the loopback backend through the engine's
// web layer, beside raw libcurl posting the same fields on one handle.
#include <curl/curl.h>

#include <memory>
#include <string>

#include "BenchRatio.h"
#include "backend/Server.h"
#include "engine/Debug.h"
#include "engine/WebRequest.h"
#include "engine/World.h"

namespace {

constexpr int kPosts = 1000;
// RawCurlPosts joins these without percent-encoding, so keys and values must stay free of
// characters such as & and %.
const engine::WebRequest::Form kForm = {{"uid", "12345"}, {"l", "en"},   {"w", "1.5"},
                                        {"utc", "2"},     {"eph", "20"}, {"tbe", "1"}};

// The server starts on the first call and both benchmarks share it. They call this before their
// timed loops, so starting it is not measured.
backend::Server& Backend() {
  static std::unique_ptr<backend::Server> server = [] {
    backend::ServerOptions options;
    options.require_signature = false;  // this measures the transport alone
    auto s = std::make_unique<backend::Server>(options);
    s->Handle("ping.php", [](const backend::ScriptCall&) {
      return backend::Reply::Json(backend::Envelope({{"pong", true}}));
    });
    s->Start();
    return s;
  }();
  return *server;
}

void EnginePosts(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  engine::World world;
  const std::string url = Backend().ApiUrl() + "ping.php";
  for (auto _ : state) {
    for (int i = 0; i < kPosts; ++i) {
      auto req = engine::WebRequest::Post(url, kForm)->SendWebRequest();
      // The posts are strictly sequential: the next one is sent only when this one is done.
      // Step(0) runs the world without adding any time.
      while (!req->isDone()) {
        world.web().Wait(5);
        world.Step(0);
      }
      if (req->result() != engine::WebResult::Success) {
        state.SkipWithError(req->error().c_str());
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kPosts);
}
BENCHMARK(EnginePosts)->Unit(benchmark::kMillisecond)->Iterations(3);

// libcurl treats a return value that differs from size * n as a failed write and ends the
// transfer. Only the length of the reply is kept, as that many zero bytes.
size_t Sink(char*, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(static_cast<size_t>(size * n), '\0');
  return size * n;
}

void RawCurlPosts(benchmark::State& state) {
  const std::string url = Backend().ApiUrl() + "ping.php";
  CURL* h = curl_easy_init();
  std::string body;
  for (auto& [k, v] : kForm) {
    if (!body.empty()) body += '&';
    body.append(k).append("=").append(v);
  }
  std::string reply;
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  // libcurl keeps this pointer without copying the text, so body must stay alive and unchanged
  // until the last transfer. Setting it also makes the request a POST.
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.c_str());
  // The star turns proxies off for every host, so one set in the environment can't add to the
  // time.
  curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Sink);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
  for (auto _ : state) {
    for (int i = 0; i < kPosts; ++i) {
      // Sink appends, so the previous reply has to be dropped first.
      reply.clear();
      if (curl_easy_perform(h) != CURLE_OK) {
        state.SkipWithError("raw post failed");
        break;
      }
    }
  }
  curl_easy_cleanup(h);
  state.SetItemsProcessed(state.iterations() * kPosts);
}
BENCHMARK(RawCurlPosts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithRatios(argc, argv, {{"EnginePosts", "RawCurlPosts"}});
}
