#pragma once
// A fresh world on a virtual clock with its own temporary folders. Time
// moves only through the frame helpers; nothing sleeps.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "TempDir.h"
#include "engine/Debug.h"
#include "engine/World.h"

namespace testing_support {

class WorldTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr double kRealMarginSeconds = 120;

  WorldTest();
  ~WorldTest() override;
  // Runs SetUpWorld. A fixture with setup of its own overrides this and
  // calls the base first.
  void SetUp() override;

  engine::World& world() { return *world_; }
  // Runs n frames of the given length.
  void Frames(int n, double dt = kFrame);
  // Runs frames until that much game-independent (unscaled) time has passed.
  void RunFor(double seconds, double dt = kFrame);
  // Runs frames until the predicate holds or the limit (unscaled seconds)
  // passes; returns whether it held. While a web transfer is out, RunFor and
  // RunUntil let real time keep up with the clock so that loopback replies
  // arrive in the game time they would take on a phone.
  bool RunUntil(const std::function<bool()>& pred, double limitSeconds = 10, double dt = kFrame);
  // Recreates the world on the same folders, as a restart of the app would,
  // and runs SetUpWorld again.
  void RestartWorld();
  // What a fixture puts into every new world (settings, registrations);
  // runs in SetUp and after RestartWorld.
  virtual void SetUpWorld() {}
  // Unscaled seconds this test's worlds have run, restarts included; read
  // from any thread (an in-process backend's clock runs on with it).
  double RanFor() const { return ran_.load(); }
  bool Logged(engine::LogLevel level, const std::string& text) const {
    return world_->log().Contains(level, text);
  }

  TempDir dir_;
  std::unique_ptr<engine::World> world_;

 private:
  engine::WorldOptions Options() const;
  void StepWorld(double dt);

  std::atomic<double> ran_{0};
};

}  // namespace testing_support
