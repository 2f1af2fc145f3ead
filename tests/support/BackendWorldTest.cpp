#include "BackendWorldTest.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "LockedCity.h"
#include "backend/Server.h"

namespace testing_support {

BackendWorldTest::BackendWorldTest() = default;

void BackendWorldTest::SetUp() {
  backend::ServerOptions options = ServerOptions();
  // Tests read what the backend was sent.
  options.record_calls = true;
  // The backend has no key of its own; the world's social network signs
  // with this one.
  if (options.accounts.identity_token_key.empty())
    options.accounts.identity_token_key = "backend-world-test-identity-token-key";
  identityTokenKey_ = options.accounts.identity_token_key;
  server_ = std::make_unique<backend::Server>(std::move(options));
  server_->Start();
  // The backend beside the game keeps the game's time: a clock a test sets
  // runs on as the world runs.
  server_->accounts().SetRunTime([this] { return RanFor(); });
  WorldTest::SetUp();
}

backend::ServerOptions BackendWorldTest::ServerOptions() const { return {}; }

BackendWorldTest::~BackendWorldTest() {
  // A test may have set the backend's clock from the world's; a request
  // still served must not read a world that is gone, so the clock stops
  // where it is and what is being served finishes first.
  if (server_ && world_) {
    const std::int64_t now = server_->accounts().Now();
    server_->accounts().SetClock([now] { return now; });
    server_->WaitUntilIdle(std::chrono::seconds(5));
  }
  // The world goes first so no transfer outlives the server it talks to.
  world_.reset();
  if (server_) server_->Stop();
}

std::string BackendWorldTest::ApiUrl() const { return server_->ApiUrl(); }
std::string BackendWorldTest::BaseUrl() const { return server_->BaseUrl(); }

std::vector<std::string> BackendWorldTest::ScriptsPosted() const {
  std::vector<std::string> out;
  for (auto& call : server_->Received()) out.push_back(call.script);
  return out;
}

std::vector<backend::ScriptCall> BackendWorldTest::Calls(const std::string& script) const {
  std::vector<backend::ScriptCall> out;
  for (auto& call : server_->Received())
    if (call.script == script) out.push_back(call);
  return out;
}

bool BackendWorldTest::Posted(const std::string& script) const { return TimesPosted(script) > 0; }

int BackendWorldTest::TimesPosted(const std::string& script) const {
  const auto scripts = ScriptsPosted();
  return static_cast<int>(std::count(scripts.begin(), scripts.end(), script));
}

void BackendWorldTest::KeepBackendOnWorldClock() {
  server_->accounts().SetClock([this] { return world().clock().UnixNow(); });
}

void BackendWorldTest::LockNewYork() {
  ASSERT_TRUE(testing_support::LockNewYork(server_->Db())) << "the seed has no New York";
}

void BackendWorldTest::Answer(const std::string& script, const std::string& body) {
  server_->Handle(script, [body](const backend::ScriptCall&) {
    return backend::Reply::Text(body, "application/json");
  });
}

}  // namespace testing_support
