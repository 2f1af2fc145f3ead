#include "WorldTest.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>

#include "engine/WebRequest.h"

namespace testing_support {

TempDir::TempDir(const std::string& prefix) {
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

WorldTest::WorldTest() {
  // Tests read the captured lines; the console stays quiet unless asked.
  if (!std::getenv("TREKVALE_LOG")) engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
  // Made here so that fixtures may use it in their constructors.
  world_ = std::make_unique<engine::World>(Options());
}

void WorldTest::SetUp() { SetUpWorld(); }

WorldTest::~WorldTest() { world_.reset(); }

engine::WorldOptions WorldTest::Options() const {
  engine::WorldOptions o;
  o.persistentDataPath = dir_.path() / "persistent";
  o.temporaryCachePath = dir_.path() / "cache";
  o.virtualClock = true;
  return o;
}

void WorldTest::Frames(int n, double dt) {
  for (int i = 0; i < n; ++i) world_->Step(dt);
}

void WorldTest::RunFor(double seconds, double dt) {
  double end = world_->time().unscaledTime + seconds - 1e-9;
  while (world_->time().unscaledTime < end) world_->Step(dt);
}

bool WorldTest::RunUntil(const std::function<bool()>& pred, double limitSeconds, double dt) {
  double end = world_->time().unscaledTime + limitSeconds;
  // Real time bounds it too, so a transfer that never ends cannot hang a test.
  auto realEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!pred()) {
    if (world_->time().unscaledTime >= end || std::chrono::steady_clock::now() > realEnd)
      return false;
    world_->Step(dt);
    if (world_->web().inFlight() > 0) world_->web().Wait(2);
  }
  return true;
}

void WorldTest::RestartWorld() {
  world_.reset();
  world_ = std::make_unique<engine::World>(Options());
  SetUpWorld();
}

}  // namespace testing_support
