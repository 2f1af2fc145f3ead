#include "WorldTest.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/WebRequest.h"

namespace testing_support {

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

void WorldTest::StepWorld(double dt) {
  world_->Step(dt);
  ran_.store(ran_.load() + dt);
}

void WorldTest::Frames(int n, double dt) {
  for (int i = 0; i < n; ++i) StepWorld(dt);
}

namespace {

// While a transfer is out, a frame waits for its socket up to the frame's own
// length in real time: the clock never outruns a loopback reply, however
// loaded the machine, and a reply that is ready ends the wait at once.
void WaitForTransfers(engine::World& world, double dt) {
  if (world.web().inFlight() > 0)
    world.web().Wait(std::max(1, static_cast<int>(std::lround(dt * 1000))));
}

}  // namespace

void WorldTest::RunFor(double seconds, double dt) {
  double end = world_->time().unscaledTime + seconds - 1e-9;
  while (world_->time().unscaledTime < end) {
    StepWorld(dt);
    WaitForTransfers(*world_, dt);
  }
}

bool WorldTest::RunUntil(const std::function<bool()>& pred, double limitSeconds, double dt) {
  double end = world_->time().unscaledTime + limitSeconds;
  // Real time bounds it too, so a stuck frame loop cannot hang a test; the
  // margin is wide because a loaded machine runs frames slowly.
  auto realEnd = std::chrono::steady_clock::now() +
                 std::chrono::duration<double>(limitSeconds + kRealMarginSeconds);
  while (!pred()) {
    if (world_->time().unscaledTime >= end || std::chrono::steady_clock::now() > realEnd)
      return false;
    StepWorld(dt);
    WaitForTransfers(*world_, dt);
  }
  return true;
}

void WorldTest::RestartWorld() {
  world_.reset();
  world_ = std::make_unique<engine::World>(Options());
  SetUpWorld();
}

}  // namespace testing_support
