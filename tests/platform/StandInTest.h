#pragma once
// A fresh world on a virtual clock with its own temporary folder, for the
// platform stand-ins alone: this binary links the platform layer (and the
// engine under it), never the game, the backend or the game's test support.
// Time moves only through the frame helpers; nothing sleeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/World.h"
#include "platform/AdMediationStandIn.h"
#include "platform/CloudServicesStandIn.h"
#include "platform/SocialNetworkStandIn.h"

namespace platform_test {

// A temporary folder removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class StandInTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  StandInTest();
  ~StandInTest() override;

  engine::World& world() { return *world_; }
  // Runs n frames of the given length.
  void Frames(int n, double dt = kFrame);
  // Runs frames until that much unscaled time has passed.
  void RunFor(double seconds, double dt = kFrame);
  // Runs frames until the predicate holds or the limit (unscaled seconds)
  // passes; returns whether it held.
  bool RunUntil(const std::function<bool()>& pred, double limitSeconds = 10, double dt = kFrame);
  // Recreates the world on the same folder, as a restart of the app would.
  void RestartWorld();
  bool Logged(engine::LogLevel level, const std::string& text) const {
    return world_->log().Contains(level, text);
  }

  platform::SocialNetworkStandIn& social() { return platform::SocialNetworkStandIn::Current(); }
  platform::CloudServicesStandIn& cloud() { return platform::CloudServicesStandIn::Current(); }
  platform::AdMediationStandIn& ads() { return platform::AdMediationStandIn::Current(); }

  void InitSocial();
  platform::SocialLoginResult LogIn(const std::vector<std::string>& permissions = {"email",
                                                                                   "user_friends"});
  platform::GraphResult Graph(const std::string& query,
                              platform::GraphMethod method = platform::GraphMethod::Get);

  TempDir dir_;
  std::unique_ptr<engine::World> world_;

 private:
  engine::WorldOptions Options() const;
};

}  // namespace platform_test
