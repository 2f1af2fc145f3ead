#include "StandInTest.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <random>

namespace platform_test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("trekvale-platform-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) +
           "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

StandInTest::StandInTest() {
  // Tests read the captured lines; the console stays quiet unless asked.
  if (!std::getenv("TREKVALE_LOG")) engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  world_ = std::make_unique<engine::World>(Options());
}

StandInTest::~StandInTest() { world_.reset(); }

engine::WorldOptions StandInTest::Options() const {
  engine::WorldOptions o;
  o.persistentDataPath = dir_.path() / "persistent";
  o.temporaryCachePath = dir_.path() / "cache";
  o.virtualClock = true;
  return o;
}

void StandInTest::Frames(int n, double dt) {
  for (int i = 0; i < n; ++i) world_->Step(dt);
}

void StandInTest::RunFor(double seconds, double dt) {
  double end = world_->time().unscaledTime + seconds - 1e-9;
  while (world_->time().unscaledTime < end) world_->Step(dt);
}

bool StandInTest::RunUntil(const std::function<bool()>& pred, double limitSeconds, double dt) {
  double end = world_->time().unscaledTime + limitSeconds;
  while (!pred()) {
    if (world_->time().unscaledTime >= end) return false;
    world_->Step(dt);
  }
  return true;
}

void StandInTest::RestartWorld() {
  world_.reset();
  world_ = std::make_unique<engine::World>(Options());
}

void StandInTest::InitSocial() {
  social().Init({});
  Frames(1);
  ASSERT_TRUE(social().IsInitialized());
}

platform::SocialLoginResult StandInTest::LogIn(const std::vector<std::string>& permissions) {
  std::optional<platform::SocialLoginResult> got;
  platform::SocialNetwork::Current().LogInWithReadPermissions(
      permissions, [&](const platform::SocialLoginResult& r) { got = r; });
  EXPECT_TRUE(RunUntil([&] { return got.has_value(); }, 5));
  return got.value_or(platform::SocialLoginResult{});
}

platform::GraphResult StandInTest::Graph(const std::string& query, platform::GraphMethod method) {
  std::optional<platform::GraphResult> got;
  platform::SocialNetwork::Current().GraphRequest(query, method,
                                                  [&](const platform::GraphResult& r) { got = r; });
  EXPECT_TRUE(RunUntil([&] { return got.has_value(); }, 5));
  return got.value_or(platform::GraphResult{"no answer", ""});
}

}  // namespace platform_test
